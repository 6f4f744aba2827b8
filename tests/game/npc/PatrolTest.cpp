/*
 * Walks soldiers along a small route and checks the order of waypoints, the ways a patrol ends,
 * and how orders change a soldier's home. The fixture lays out the route, readies a soldier on it
 * and samples its current waypoint each frame; the tests compare that list, the mode, the speed
 * and the reason log. The player stands in the far corner so that no fight interrupts the walking.
 */
#include <string>
#include <vector>

#include "NpcScenario.h"

#include "kit/npc/NPCSpawner.h"
#include "kit/npc/WaypointGroup.h"

namespace npc_test {
namespace {

using game::AIMode;

// The north-west of the test yard, far from the player in its south-east corner: a route of
// up to three waypoints about ten metres apart.
const Vector3 kRoute[] = {{-2.0f, 0.0f, 22.0f}, {-12.0f, 0.0f, 24.0f}, {-10.0f, 0.0f, 12.0f}};
constexpr Vector3 kFarCorner{26.0f, 0.0f, -26.0f};

class PatrolTest : public NpcScenario {
 protected:
  void SetUp() override {
    NpcScenario::SetUp();
    BuildStage("test-yard", kFarCorner);
  }

  // A route as the career spawner lays one out: a group node with its waypoint markers.
  kit::WaypointGroup& Route(int waypoints) {
    kit::WaypointGroup* group = nullptr;
    testing_support::Built(world, [&] {
      engine::Node& node = world.CreateNode("Route");
      group = &node.AddComponent<kit::WaypointGroup>();
      // The count must not exceed the three entries of kRoute, which is indexed unchecked. The
      // order of adding is the order of the route.
      for (int i = 0; i < waypoints; ++i) {
        engine::Node& marker = world.CreateNode("WayPoint" + std::to_string(i), &node);
        marker.transform().SetPosition(kRoute[i]);
        group->wayPoints.emplace_back(marker);
      }
    });
    return *group;
  }

  // An enemy readied by the spawner at the route's start, walking it.
  game::AI& Patroller(kit::WaypointGroup& route, bool once = false) {
    // Built with activeOnStart off, so it is SetMyReady that sends it off, with its route already
    // in hand.
    game::AI& ai = Soldier(kRoute[0], 0.0f, {.activeOnStart = false});
    ai.SetMyReady(&route, true, false, false, once, 100.0f, 5.0f);
    return ai;
  }

  // The index of each waypoint the NPC heads for, in turn, over `seconds`.
  std::vector<int> Visits(game::AI& ai, const kit::WaypointGroup& route, double seconds) {
    std::vector<int> visits;
    // The condition is never true, so StepUntil runs the whole time and serves as a look at the
    // soldier before each frame.
    StepUntil(seconds, [&] {
      for (size_t i = 0; i < route.wayPoints.size(); ++i) {
        // Only a change of waypoint is recorded: heading for 1 over hundreds of frames gives a
        // single 1, while going 1, 2, 1 gives all three.
        if (ai.curWayPoint.Get() == route.wayPoints[i].Get() &&
            (visits.empty() || visits.back() != static_cast<int>(i))) {
          visits.push_back(static_cast<int>(i));
        }
      }
      return false;
    });
    return visits;
  }
};

TEST_F(PatrolTest, WalksTheRouteBackAndForth) {
  kit::WaypointGroup& route = Route(3);
  game::AI& ai = Patroller(route);
  // Five entries take four finished legs, 10.2 + 12.2 + 12.2 + 10.2 m, about 45 m at walking
  // speed, hence the long time.
  const std::vector<int> visits = Visits(ai, route, 36.0);
  // It appears on waypoint 0, so heads for 1 at once.
  ASSERT_GE(visits.size(), 5u);
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5),
            (std::vector<int>{1, 2, 1, 0, 1}));
  EXPECT_EQ(ai.mode(), AIMode::Patrol);
  EXPECT_TRUE(Logged(ai, AIMode::Patrol, "has a route"));
  EXPECT_FLOAT_EQ(ai.speedAmt, ai.walkSpeed);
}

// The kit's wave spawner stands at the route's start and sends each NPC running to its first
// waypoint; from there it walks the route.
TEST_F(PatrolTest, AWaveSpawnersNpcRunsToItsFirstWaypointThenWalksTheRoute) {
  kit::WaypointGroup& route = Route(3);
  kit::NPCSpawner* spawner = nullptr;
  std::vector<game::AI*> made;
  testing_support::Built(world, [&] {
    engine::Node& gate = world.CreateNode("Gate");
    gate.transform().SetPosition(kRoute[0] + Vector3(4.0f, 0.0f, -4.0f));
    spawner = &gate.AddComponent<kit::NPCSpawner>();
    spawner->npcPrefab = content::SoldierNpcPrefab("Raider", {});
    spawner->npcsPerWave = 1;
    // One NPC at most, so the search of the world below can only find this one.
    spawner->maxAlive = 1;
    spawner->waypointGroup = &route;
    // Counted from one: 2 stands for index 1 of wayPoints, which is why the visits below begin
    // with 1.
    spawner->firstWaypoint = 2;
  });
  StepFrames(2);
  game::AI* ai = world.FindComponent<game::AI>();
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->spawned);
  EXPECT_TRUE(ai->orderedMove);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ai->speedAmt, ai->runSpeed) << "running to the route";
  const std::vector<int> visits = Visits(*ai, route, 20.0);
  ASSERT_GE(visits.size(), 3u);
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 3), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(ai->mode(), AIMode::Patrol);
  EXPECT_TRUE(ai->walkOnPatrol);
  EXPECT_FLOAT_EQ(ai->speedAmt, ai->walkSpeed);
  EXPECT_TRUE(Logged(*ai, AIMode::Spawning, "made by a wave spawner"));
}

TEST_F(PatrolTest, AOnceOnlyRouteEndsOnWatchAtItsLastWaypoint) {
  kit::WaypointGroup& route = Route(3);
  game::AI& ai = Patroller(route, true);
  ASSERT_TRUE(StepUntil(30.0, [&] { return ai.mode() == AIMode::StandWatch; }));
  EXPECT_TRUE(Logged(ai, AIMode::StandWatch, "walked its route once"));
  // Home is the waypoint's own position, not the place where the soldier stopped, which may be up
  // to pickNextDestDist away.
  EXPECT_EQ(ai.startPosition, kRoute[2]);
  EXPECT_LT(engine::Distance(Where(ai), kRoute[2]), ai.pickNextDestDist);
  EXPECT_FALSE(ai.countBackwards) << "never turned back";
}

TEST_F(PatrolTest, AOneWaypointRouteEndsOnWatchThere) {
  // It already stands on the only waypoint, so two seconds are plenty.
  game::AI& ai = Patroller(Route(1));
  ASSERT_TRUE(StepUntil(2.0, [&] { return ai.mode() == AIMode::StandWatch; }));
  EXPECT_TRUE(Logged(ai, AIMode::StandWatch, "reached its only waypoint"));
  EXPECT_EQ(ai.startPosition, kRoute[0]);
}

TEST_F(PatrolTest, SentRunningItLeavesTheRouteAndWatchesWhereItArrives) {
  kit::WaypointGroup& route = Route(3);
  game::AI& ai = Patroller(route);
  StepSeconds(3.0);
  const Vector3 sent{-16.0f, 0.0f, 20.0f};
  ai.GoToPosition(sent, true);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed);
  ASSERT_TRUE(StepUntil(10.0, [&] { return ai.mode() == AIMode::StandWatch; }));
  EXPECT_TRUE(Logged(ai, AIMode::StandWatch, "arrived where it was sent"));
  EXPECT_LT(engine::Distance(Where(ai), sent), ai.pickNextDestDist + 0.5f);
}

TEST_F(PatrolTest, AWalkingOrderOnlyGivesAPatrollerANewHome) {
  kit::WaypointGroup& route = Route(3);
  game::AI& ai = Patroller(route);
  StepSeconds(3.0);
  const Vector3 home{-16.0f, 0.0f, 20.0f};
  ai.GoToPosition(home, false);
  const std::vector<int> visits = Visits(ai, route, 12.0);
  EXPECT_EQ(ai.mode(), AIMode::Patrol);
  // The first entry is the waypoint it was heading for when the order came; a second one shows it
  // reached that and went on.
  EXPECT_GE(visits.size(), 2u) << "still on its route";
  EXPECT_EQ(ai.startPosition, home);
}

// A stand-watcher pushed off its home goes back: walking, or running once an ordered move
// made that point its home.
struct HomeCase {
  const char* name;
  bool ordered;
};

// GoogleTest calls this to show the case by name in its messages instead of dumping its bytes.
void PrintTo(const HomeCase& test, std::ostream* out) {
  *out << test.name;
}

class WatchHomeTest : public PatrolTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(WatchHomeTest, PushedAwayItReturnsHome) {
  const Vector3 home = kRoute[2];
  game::AI& ai = Watcher(home, 0.0f);
  StepSeconds(1.0);
  if (GetParam().ordered) {
    // The soldier is already there, so the order moves nothing; it only makes the later return a
    // run.
    ai.GoToPosition(home, true);
  }
  // Warp shifts the agent 6 m at once, far enough that it is still on its way back when the speed
  // is read a second later.
  ai.agent->Warp(home + Vector3(6.0f, 0.0f, 0.0f));
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ai.speedAmt, GetParam().ordered ? ai.runSpeed : ai.walkSpeed);
  ASSERT_TRUE(
      StepUntil(8.0, [&] { return engine::Distance(Where(ai), home) <= ai.pickNextDestDist; }));
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ai.speedAmt, 0.0f) << "and stands there";
  EXPECT_EQ(ai.mode(), AIMode::StandWatch);
}

INSTANTIATE_TEST_SUITE_P(Orders, WatchHomeTest,
                         ::testing::Values(HomeCase{"walks", false}, HomeCase{"runs", true}));

struct NextCase {
  bool backwards;
  int current;
  int next;
  bool backwardsAfter;
};

TEST_F(PatrolTest, PicksTheNextWaypointBackAndForth) {
  kit::WaypointGroup& route = Route(3);
  game::AI& ai = Watcher(kRoute[0], 0.0f);
  // No frame is stepped in this test, so the soldier's own routine cannot alter the direction
  // between the calls.
  ai.waypointGroup = &route;
  // In the middle the direction is kept; at either end it flips and the neighbour is chosen, so
  // forwards from 2 gives 1 and backwards from 0 gives 1.
  for (const NextCase& test : {NextCase{false, 0, 1, false}, NextCase{false, 2, 1, true},
                               NextCase{true, 1, 0, true}, NextCase{true, 0, 1, false}}) {
    // Set anew for each case, because PickNextWaypoint reads the flag and may change it.
    ai.countBackwards = test.backwards;
    EXPECT_EQ(ai.PickNextWaypoint(nullptr, test.current), route.wayPoints[test.next].Get())
        << "from " << test.current << (test.backwards ? " backwards" : " forwards");
    EXPECT_EQ(ai.countBackwards, test.backwardsAfter);
  }
}

}  // namespace
}  // namespace npc_test
