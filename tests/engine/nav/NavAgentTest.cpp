/*
 * Tests how navigation agents join a baked mesh, walk to destinations, stop, turn and leave it
 * again. The fixture bakes a small level with a wall and a separate island and hands it to the
 * world before any agent is spawned, so agents find the mesh as they wake. Each test then gives
 * orders and steps the world frame by frame, since movement happens only while frames run, and
 * compares the node's position with the expected place.
 */
#include <cmath>
#include <vector>

#include "NavTestLevel.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace {

using engine::Distance;
using engine::NavAgent;
using engine::NavMesh;
using engine::Vector3;

// The wall runs along x near z = 0, between this point and the next. They are 10 m apart in a
// straight line, but the way round is much longer.
constexpr Vector3 kSouthOfWall{-5.0f, 0.0f, -5.0f};
constexpr Vector3 kNorthOfWall{-5.0f, 0.0f, 5.0f};
// Part of the mesh, but with no route to or from the floor.
constexpr Vector3 kOnTheIsland{17.0f, 1.0f, 0.0f};

// Leaves out y, because the mesh's height may differ a little from the level's floor; tests that
// care about height allow 0.25 m.
float HorizontalDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class NavAgentTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::Result<engine::NavMeshData> baked =
        engine::NavMeshData::Bake(nav_test::TestLevel(), {});
    // The fatal check has to come before Value() is used, and gtest skips the test body when SetUp
    // fails this way.
    ASSERT_TRUE(baked.Ok()) << baked.Error();
    NavMesh::Of(world).SetData(std::move(baked.Value()));
  }

  NavAgent& SpawnAgent(Vector3 position) {
    engine::Node& node = world.CreateNode("Agent");
    // The position is set before the agent is added, because the agent joins the mesh at its
    // node's place when it wakes.
    node.transform().SetPosition(position);
    return testing_support::AddAwake<NavAgent>(node);
  }

  Vector3 PositionOf(const NavAgent& agent) const { return agent.node().transform().position(); }

  // Steps until the agent has no path, for at most the given seconds; the frames it took.
  int WalkUntilArrived(NavAgent& agent, double maxSeconds, std::vector<Vector3>* trail = nullptr) {
    int frames = 0;
    // The limit is turned into frames: at 60 steps per second, 30 seconds allows 1800. Running out
    // of time returns normally too, so callers check hasPath() or the final position themselves.
    while (agent.hasPath() && frames < maxSeconds / testing_support::kStep) {
      StepFrames(1);
      ++frames;
      if (trail != nullptr) {
        trail->push_back(PositionOf(agent));
      }
    }
    return frames;
  }
};

TEST_F(NavAgentTest, JoinsTheMeshAtTheNearestPointToItsNode) {
  // Starts 0.7 m above the floor, within the 1 m reach, so joining pulls the node down onto the
  // mesh.
  NavAgent& agent = SpawnAgent({-5.0f, 0.7f, -5.0f});
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.25f);
  EXPECT_NEAR(HorizontalDistance(PositionOf(agent), kSouthOfWall), 0.0f, 1e-3f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), engine::kVectorZero);
}

TEST_F(NavAgentTest, WalksRoundTheWallToItsDestination) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  ASSERT_TRUE(agent.SetDestination(kNorthOfWall));
  EXPECT_TRUE(agent.hasPath());
  StepFrames(1);
  // Round the wall's end and back: about 25 m, far more than the 10 m straight through it.
  EXPECT_GT(agent.remainingDistance(), 20.0f);

  std::vector<Vector3> trail;
  const int frames = WalkUntilArrived(agent, 30.0, &trail);
  EXPECT_FALSE(agent.hasPath()) << "still walking after " << frames << " frames";
  EXPECT_LT(HorizontalDistance(PositionOf(agent), kNorthOfWall), 0.15f);
  EXPECT_NEAR(HorizontalDistance(agent.destination(), kNorthOfWall), 0.0f, 1e-3f);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  // Never inside the wall, and over its line only in the gap.
  for (size_t i = 1; i < trail.size(); ++i) {
    // The margin of one radius makes the agent's centre stay off the wall's line until its whole
    // body is past the end.
    if (trail[i].x < nav_test::kWallEndX + agent.radius) {
      ASSERT_GT(std::abs(trail[i].z), nav_test::kWallHalfThickness) << "frame " << i;
    }
    // A change of sign in z between two frames means the wall's centre line was crossed, which is
    // why the loop starts at 1.
    if ((trail[i - 1].z < 0.0f) != (trail[i].z < 0.0f)) {
      EXPECT_GT(trail[i].x, nav_test::kWallEndX) << "crossed at frame " << i;
    }
  }
  // About 25 m at 3.5 m/s, with some easing in and out.
  EXPECT_LT(frames * testing_support::kStep, 10.0);
}

TEST_F(NavAgentTest, ReachesADestinationAgainstTheWall) {
  // A point in the wall's foot: its nearest mesh point lies on the mesh's edge beside the wall.
  NavAgent& agent = SpawnAgent({-3.0f, 0.0f, -6.0f});
  ASSERT_TRUE(agent.SetDestination({-3.0f, 0.0f, -0.3f}));
  // destination() reports the point snapped to the mesh, not the one asked for: z moves from -0.3
  // to beyond -0.5.
  EXPECT_LT(agent.destination().z, -0.5f);
  WalkUntilArrived(agent, 10.0);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(HorizontalDistance(PositionOf(agent), agent.destination()), 0.15f);
}

TEST_F(NavAgentTest, TurnsTowardWhereItWalksAtItsAngularSpeed) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  agent.node().transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing away, toward -z
  ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, -5.0f}));         // along +x
  StepFrames(30);
  // Half a second at 120 degrees per second: 60 of the 90 degrees' turn.
  EXPECT_NEAR(agent.node().transform().eulerAngles().y, 120.0f, 2.0f);
  // The remaining 30 degrees take only a quarter of a second, so this second also shows that the
  // turn ends at 90 and does not run past it.
  StepFrames(60);
  EXPECT_NEAR(agent.node().transform().eulerAngles().y, 90.0f, 2.0f);
}

TEST_F(NavAgentTest, StopKeepsThePathAndResumeWalksOn) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  ASSERT_TRUE(agent.SetDestination(kNorthOfWall));
  StepFrames(60);
  agent.SetStopped(true);
  StepFrames(60);  // braking at 8 m/s² from 3.5 m/s takes under half a second
  const Vector3 stoppedAt = PositionOf(agent);
  StepFrames(30);
  // Compared exactly: once braking is over, the agent must not creep at all.
  EXPECT_EQ(PositionOf(agent), stoppedAt);
  EXPECT_TRUE(agent.isStopped());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(glm::length(agent.velocity()), 0.0f, 1e-3f);

  agent.SetStopped(false);
  WalkUntilArrived(agent, 30.0);
  EXPECT_LT(HorizontalDistance(PositionOf(agent), kNorthOfWall), 0.15f);
}

TEST_F(NavAgentTest, UnreachableIslandIsRefusedAndTheCurrentPathKept) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  EXPECT_FALSE(agent.SetDestination(kOnTheIsland));
  EXPECT_FALSE(agent.hasPath());
  StepFrames(30);
  EXPECT_LT(HorizontalDistance(PositionOf(agent), kSouthOfWall), 1e-3f);

  ASSERT_TRUE(agent.SetDestination(kNorthOfWall));
  // A refused order must leave the earlier one in force, so the path and destination are checked
  // again below.
  EXPECT_FALSE(agent.SetDestination(kOnTheIsland));
  EXPECT_FALSE(agent.SetDestination({40.0f, 0.0f, 0.0f}));  // nowhere near the mesh
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(HorizontalDistance(agent.destination(), kNorthOfWall), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, AgentOffTheMeshNeverMoves) {
  const Vector3 farAway{40.0f, 0.0f, 40.0f};
  // The node stays where it was put, since no mesh is near enough to join.
  NavAgent& agent = SpawnAgent(farAway);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(kSouthOfWall));
  EXPECT_FALSE(agent.hasPath());
  StepFrames(60);
  EXPECT_EQ(PositionOf(agent), farAway);
  EXPECT_EQ(agent.velocity(), engine::kVectorZero);
  EXPECT_FALSE(agent.Warp({41.0f, 0.0f, 40.0f}));
  // Too high above the floor to be placed on it (more than 1 m).
  NavAgent& floating = SpawnAgent({-5.0f, 1.5f, -5.0f});
  EXPECT_FALSE(floating.isOnNavMesh());
}

TEST_F(NavAgentTest, TimeScaleZeroFreezesAgents) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  ASSERT_TRUE(agent.SetDestination(kNorthOfWall));
  StepFrames(30);
  world.clock().SetTimeScale(0.0);
  const Vector3 frozenAt = PositionOf(agent);
  StepFrames(60);
  EXPECT_EQ(PositionOf(agent), frozenAt);
  world.clock().SetTimeScale(1.0);
  // One frame is enough to show movement, because the path outlived the freeze and needs no new
  // order.
  StepFrames(1);
  EXPECT_NE(PositionOf(agent), frozenAt);
}

TEST_F(NavAgentTest, ReEnablingPlacesTheAgentAfresh) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  ASSERT_TRUE(agent.SetDestination(kNorthOfWall));
  StepFrames(30);
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  // Moved while disabled, so enabling has to look up the mesh from this new place and not from
  // where the walk broke off.
  agent.node().transform().SetPosition({3.0f, 0.5f, 6.0f});
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(HorizontalDistance(PositionOf(agent), {3.0f, 0.0f, 6.0f}), 1e-3f);
  EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.25f);
  // Stepping on shows that the old destination is forgotten and not taken up again.
  StepFrames(30);
  EXPECT_LT(HorizontalDistance(PositionOf(agent), {3.0f, 0.0f, 6.0f}), 1e-3f);
}

TEST_F(NavAgentTest, WarpMovesTheAgentAndDropsItsPath) {
  NavAgent& agent = SpawnAgent(kSouthOfWall);
  ASSERT_TRUE(agent.SetDestination(kNorthOfWall));
  // Warping needs no route, so it can reach the island that SetDestination refuses from the floor.
  ASSERT_TRUE(agent.Warp(kOnTheIsland));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(HorizontalDistance(PositionOf(agent), kOnTheIsland), 1e-3f);
  // From the island, the floor is the unreachable place.
  EXPECT_FALSE(agent.SetDestination(kNorthOfWall));
  EXPECT_TRUE(agent.SetDestination({15.0f, 1.0f, 2.0f}));
}

TEST_F(NavAgentTest, AgentsEnabledBeforeTheMeshArrivesAreOnItAfterwards) {
  // Uses its own world because the fixture's already has a mesh.
  engine::World bare;
  engine::Node& node = bare.CreateNode("Agent");
  node.transform().SetPosition(kSouthOfWall);
  NavAgent& agent = testing_support::AddAwake<NavAgent>(node);
  EXPECT_FALSE(agent.isOnNavMesh());
  NavMesh::Of(bare).SetData(
      std::move(engine::NavMeshData::Bake(nav_test::TestLevel(), {}).Value()));
  // No frame is stepped in between: setting the data itself places the waiting agents.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination(kNorthOfWall));
}

TEST_F(NavAgentTest, SpeedAndAccelerationSettersActOnTheWalkingAgent) {
  NavAgent& agent = SpawnAgent({-8.0f, 0.0f, -5.0f});
  // High enough that each speed change below ends within its six frames: from 1 to 5 m/s takes
  // 0.04 s. The agent covers only about 2 of the 16 m, so slowing for arrival does not disturb the
  // readings.
  agent.SetAcceleration(100.0f);
  agent.SetSpeed(1.0f);
  ASSERT_TRUE(agent.SetDestination({8.0f, 0.0f, -5.0f}));  // a straight 16 m walk
  StepFrames(60);
  EXPECT_NEAR(glm::length(agent.velocity()), 1.0f, 0.05f);
  agent.SetSpeed(5.0f);
  StepFrames(6);  // a tenth of a second at 100 m/s² is enough to reach it
  EXPECT_NEAR(glm::length(agent.velocity()), 5.0f, 0.1f);
  // Written straight to the field, the speed applies on the next navigation step.
  agent.speed = 2.0f;
  StepFrames(6);
  EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.1f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsThePathShortOfTheDestination) {
  NavAgent& agent = SpawnAgent({-8.0f, 0.0f, -5.0f});
  // The path ends about 3 m out, near x = -1, while the agent is still moving.
  agent.stoppingDistance = 3.0f;
  ASSERT_TRUE(agent.SetDestination({2.0f, 0.0f, -5.0f}));
  WalkUntilArrived(agent, 10.0);
  EXPECT_FALSE(agent.hasPath());
  StepFrames(60);  // braking
  const float shortBy = HorizontalDistance(PositionOf(agent), {2.0f, 0.0f, -5.0f});
  // Braking from 3.5 m/s at 8 m/s² takes about 0.77 m more, so the agent should rest roughly 2.2 m
  // short. The upper bound leaves a little room for stopping at once.
  EXPECT_GT(shortBy, 2.0f);
  EXPECT_LT(shortBy, 3.1f);
}

}  // namespace
