/*
 * Checks how an NPC starts and takes its orders: spawning, activation, speed and animation, its
 * answer to being hit, and the targets a team deathmatch gives it. Soldier() takes a callback that
 * sets fields on the new AI, and the tests then step the clock to let its routines run. Two plain
 * tests cover the reason log and the difficulty table without a world. The deathmatch tests switch
 * the global mode on and add a FakeMatch before they create soldiers.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "NpcScenario.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/npc/TeamMatchQueries.h"
#include "game/state/GameConfiguration.h"
#include "kit/npc/NPCAttack.h"

namespace npc_test {
namespace {

using game::AIMode;

constexpr Vector3 kOpenGround{6.0f, 0.0f, 10.0f};
constexpr Vector3 kFarCorner{26.0f, 0.0f, -26.0f};

class SetUpTest : public NpcScenario {
 protected:
  void SetUp() override {
    // The base must be set up first, because BuildStage works on what it prepares.
    NpcScenario::SetUp();
    BuildStage("test-yard", kFarCorner);
  }
};

TEST_F(SetUpTest, ASpawnChanceOfNoneRemovesTheNpcAndItsRegistration) {
  game::AI& stays = Soldier(kOpenGround, 0.0f);
  // A handle and not a reference, since the node is gone two frames later; a handle to a removed
  // object tests false.
  engine::Handle<game::AI> goes = &Soldier(kOpenGround + Vector3(3.0f, 0.0f, 0.0f), 0.0f, {},
                                           [](game::AI& ai) { ai.randomSpawnChance = 0.0f; });
  StepFrames(2);
  EXPECT_FALSE(goes) << "removed at start-up";
  EXPECT_EQ(registry->Npcs.size(), 1u);
  EXPECT_TRUE(registry->IsRegistered(stays.node()));
}

TEST_F(SetUpTest, OnlyAnNpcTheSpawnerDidNotMakeStartsItsSpawnRoutineItself) {
  game::AI& own = Soldier(kOpenGround, 0.0f);
  // With `spawned` set, the routine is left to whoever created the NPC. Nobody starts it here, so
  // this one is still Idle at the end.
  game::AI& spawned = Soldier(kOpenGround + Vector3(3.0f, 0.0f, 0.0f), 0.0f, {},
                              [](game::AI& ai) { ai.spawned = true; });
  EXPECT_TRUE(own.IsRoutineRunning(game::AI::kSpawnNPC));
  EXPECT_FALSE(spawned.IsRoutineRunning(game::AI::kSpawnNPC));
  // At 0.05 s the routine is still waiting, and by 0.15 s it has placed the NPC on watch.
  StepSeconds(0.05);
  EXPECT_EQ(own.mode(), AIMode::Spawning) << "must not be placed yet";
  StepSeconds(0.1);
  EXPECT_EQ(own.mode(), AIMode::StandWatch);
  EXPECT_EQ(spawned.mode(), AIMode::Idle);
}

TEST_F(SetUpTest, AnNpcOffTheNavigationMeshSaysSoOnceAndNeverActs) {
  // Begins capturing before the soldier exists, so a message from its very first frame is counted
  // too.
  engine::LogCapture log;
  const Vector3 outside{80.0f, 0.0f, 80.0f};
  // The hunt order gives it a reason to move, so staying within a centimetre of its start means
  // that it really refused to act.
  game::AI& lost = Soldier(outside, 0.0f, {}, [](game::AI& ai) { ai.huntPlayer = true; });
  StepSeconds(3.0);
  EXPECT_EQ(log.Count("NPC can't find Navmesh"), 1u);
  EXPECT_EQ(lost.mode(), AIMode::Inert);
  EXPECT_TRUE(Logged(lost, AIMode::Inert, "off the navigation mesh"));
  EXPECT_LT(engine::Distance(Where(lost), outside), 0.01f);
  EXPECT_FALSE(lost.target);
}

TEST_F(SetUpTest, SetMyReadyHandsOverTheOrdersAndEnablesInOrder) {
  game::AI& ai = Soldier(kOpenGround, 0.0f, {.activeOnStart = false});
  auto* damage = ai.GetComponent<kit::CharacterDamage>();
  auto* attack = ai.GetComponent<kit::NPCAttack>();
  ASSERT_FALSE(ai.enabled());
  // The flags are positional: the one false is huntPlayer. The last two values are the maximum
  // health and the damage of the attack.
  ai.SetMyReady(nullptr, true, true, false, true, 250.0f, 12.0f);
  EXPECT_TRUE(ai.enabled() && damage->enabled() && attack->enabled());
  EXPECT_FLOAT_EQ(damage->maximumHitPoints, 250.0f) << "set before the damage woke";
  EXPECT_FLOAT_EQ(attack->damage, 12.0f);
  EXPECT_TRUE(ai.walkOnPatrol && ai.standWatch && ai.patrolOnce && !ai.huntPlayer);
  StepSeconds(0.5);
  // Patrol and watch were both ordered, and watch is the one that takes effect.
  EXPECT_EQ(ai.mode(), AIMode::StandWatch);
  EXPECT_TRUE(Logged(ai, AIMode::StandWatch, "told to stand watch"));
}

// One row of the speed table. Speeds and intervals are codes, because the real values are read
// from the soldier when the test runs.
struct SpeedCase {
  const char* name;
  float speed;  // as a share: 0 standing, 1 walkSpeed, 2 runSpeed
  bool withPath;
  // Expected animator integer: 0 standing, 1 walking, 2 running.
  int animState;
  int interval;  // 0 standing, 1 walk, 2 run
};

void PrintTo(const SpeedCase& test, std::ostream* out) {
  *out << test.name;
}

class SetSpeedTest : public SetUpTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SetSpeedTest, ChoosesTheAnimationAndStepRhythm) {
  const SpeedCase& test = GetParam();
  game::AI& ai = Watcher(kOpenGround, 0.0f);
  StepSeconds(0.5);
  // Stopping the agent lets the soldier own a path without walking along it, so only SetSpeed
  // decides the outcome.
  ai.agent->SetStopped(true);
  if (test.withPath) {
    ASSERT_TRUE(ai.agent->SetDestination(kOpenGround + Vector3(8.0f, 0.0f, 0.0f)));
  } else {
    ai.agent->ResetPath();
  }
  // Turns the code into the soldier's own speed: 2 gives runSpeed, 1 gives walkSpeed and 0 gives
  // no speed.
  const float speed = test.speed == 2 ? ai.runSpeed : test.speed == 1 ? ai.walkSpeed : 0.0f;
  ai.SetSpeed(speed);
  EXPECT_EQ(ai.AnimatorComponent->GetInteger(game::AI::kAnimState), test.animState);
  // An interval of -1 means no steps at all. For example, "run_without_path" asks for runSpeed but
  // expects state 0 and -1, as there is nowhere to run to.
  const float interval = test.interval == 2   ? ai.runStepTime
                         : test.interval == 1 ? ai.walkStepTime
                                              : -1.0f;
  EXPECT_FLOAT_EQ(ai.stepInterval, interval);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SetSpeedTest,
                         ::testing::Values(SpeedCase{"run_with_path", 2, true, 2, 2},
                                           SpeedCase{"run_without_path", 2, false, 0, 0},
                                           SpeedCase{"walk_speed_with_path", 1, true, 1, 1},
                                           SpeedCase{"standing", 0, true, 0, 0}));

TEST_F(SetUpTest, AMoveOrderDuringAShotIsDropped) {
  game::AI& ai = Watcher(kOpenGround, 0.0f);
  StepSeconds(0.5);
  // Started by hand under its own routine key, so the soldier counts as shooting without needing
  // an enemy in view.
  ai.StartRoutine(game::AI::kShoot, ai.Shoot());
  const Vector3 before = ai.agent->destination();
  // A running speed is set so that the order would send the soldier off if the shot did not block
  // it.
  ai.speedAmt = ai.runSpeed;
  ai.TravelToPoint(kOpenGround + Vector3(8.0f, 0.0f, 4.0f));
  EXPECT_EQ(ai.agent->destination(), before);
  EXPECT_TRUE(ai.agent->isStopped());
  // The animator integer is 3 during a shot, and the dropped order must not replace it with a
  // walking or running value.
  EXPECT_EQ(ai.AnimatorComponent->GetInteger(game::AI::kAnimState), 3);
  StepSeconds(3.0);
  EXPECT_TRUE(ai.attackFinished);
}

TEST_F(SetUpTest, TheModelLeansIntoItsWalkWithinItsTurningTime) {
  game::AI& ai = Soldier(kOpenGround, 0.0f, {}, [](game::AI& npc) {
    npc.standWatch = true;
    npc.movingYaw = 30.0f;
  });
  StepSeconds(0.5);
  ASSERT_TRUE(ai.IsRoutineRunning(game::AI::kUpdateModelYaw));
  ai.GoToPosition(kOpenGround + Vector3(10.0f, 0.0f, 0.0f), true);
  // Turning 30 degrees at 180 degrees a second takes about 0.17 s. With 0.4 s for getting under
  // way, the model has about 0.57 s in all.
  StepSeconds(0.4 + 30.0 / 180.0);
  EXPECT_NEAR(ai.yawAmt, 30.0f, 1e-3f);
  EXPECT_NEAR(engine::EulerAngles(ai.objectWithAnims->transform().localRotation()).y, 30.0f, 0.01f);

  // Here the animated object is the soldier's own node. Leaning it would turn the soldier itself,
  // so the routine must not run.
  game::AI& plain = Soldier(kOpenGround - Vector3(4.0f, 0.0f, 0.0f), 0.0f, {},
                            [](game::AI& npc) { npc.objectWithAnims = &npc.node(); });
  StepSeconds(0.5);
  EXPECT_FALSE(plain.IsRoutineRunning(game::AI::kUpdateModelYaw));
}

// Hits from two hostile soldiers: only once below two thirds of its health does the NPC take
// on its attacker, and then keeps to that one.
TEST_F(SetUpTest, AHitBelowTwoThirdsTurnsItOnItsAttackerOnce) {
  game::AI& ai = Watcher(kOpenGround, 0.0f, 1);
  // Both beyond the 30 m they engage from.
  game::AI& first = Watcher({-24.0f, 0.0f, 26.0f}, 0.0f, 2);
  game::AI& second = Watcher({26.0f, 0.0f, -20.0f}, 0.0f, 2);
  StepSeconds(0.5);
  // Sends a hit that names its attacker but is not marked as coming from the player.
  auto hitBy = [&](game::AI& attacker, float amount) {
    kit::DamageInfo shot;
    shot.amount = amount;
    shot.attacker = &attacker.node();
    ai.GetComponent<kit::CharacterDamage>()->ApplyDamage(shot);
  };
  // The limit is compared with the health before each hit: 100, then 70, then 60. Only the third
  // is below 65, although the second already leaves 60.
  hitBy(first, 30.0f);  // from 100: not yet hurt enough before this hit
  EXPECT_FALSE(ai.damaged);
  // The time of the attack is recorded at once, even for a hit that does not provoke the soldier.
  EXPECT_FLOAT_EQ(ai.attackedTime, world.clock().time());
  StepFrames(1);
  hitBy(first, 10.0f);  // from 70
  EXPECT_FALSE(ai.damaged);
  hitBy(first, 10.0f);  // from 60, below 65
  EXPECT_TRUE(ai.damaged);
  EXPECT_EQ(ai.TargetAIComponent.Get(), &first);
  hitBy(second, 10.0f);
  EXPECT_EQ(ai.TargetAIComponent.Get(), &first) << "it keeps to its first attacker";
  StepSeconds(0.5);
  // Being hurt multiplies the range by six, which lets it answer attackers that stand 34 m and 36
  // m away.
  EXPECT_FLOAT_EQ(ai.attackRangeAmt, 6.0f * ai.attackRange) << "hurt: it engages from afar";
}

TEST(AIReasonLogTest, KeepsTheNewestSwitchesNewestFirst) {
  game::AIReasonLog log;
  // Ten switches go into a log that keeps eight, so "a" and "b" are pushed out and "c" is the
  // oldest left.
  const char* reasons[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  for (int i = 0; i < 10; ++i) {
    log.Record(i, game::AIMode::Patrol, reasons[i]);
  }
  ASSERT_EQ(log.size(), game::AIReasonLog::kCapacity);
  EXPECT_STREQ(log.Recent(0).reason, "j");
  EXPECT_STREQ(log.Recent(log.size() - 1).reason, "c");
}

TEST(DifficultyTableTest, InterpolatesBetweenRowsAndHoldsBeyondThem) {
  game::NpcDifficulty easy;
  easy.inaccuracy = 0.08f;
  easy.burstShots = 2;
  game::NpcDifficulty hard;
  hard.inaccuracy = 0.02f;
  hard.burstShots = 4;
  // Level 6 lies halfway between the rows: (0.08 + 0.02) / 2 = 0.05 and (2 + 4) / 2 = 3 shots.
  // Levels -3 and 40 take the first and the last row unchanged.
  const game::DifficultyTable table({{1, easy}, {11, hard}});
  EXPECT_FLOAT_EQ(table.ForLevel(-3).inaccuracy, 0.08f);
  EXPECT_FLOAT_EQ(table.ForLevel(6).inaccuracy, 0.05f);
  EXPECT_EQ(table.ForLevel(6).burstShots, 3);
  EXPECT_FLOAT_EQ(table.ForLevel(40).inaccuracy, 0.02f);
}

// A team deathmatch's match controller, answering with fixed nodes.
class FakeMatch : public engine::Component, public game::TeamMatchQueries {
 public:
  // Both handles are empty until a test fills them, and the queries then answer null. The node
  // that asks is ignored, so every asker on a side gets the same answer.
  engine::Handle<engine::Node> nearestCampanion;
  engine::Handle<engine::Node> nearestEnemy;
  engine::Sprite flag;
  // The index of each request in order of arrival, so a test can tell which companions asked for a
  // flag.
  std::vector<int> flagsAsked;

  engine::Node* GetNearestTargetCampanion(engine::Node&) override { return nearestCampanion.Get(); }
  engine::Node* GetNearestTargetEnemy(engine::Node&) override { return nearestEnemy.Get(); }
  engine::Sprite GetFlagSprite(int i) override {
    flagsAsked.push_back(i);
    return flag;
  }
};

// Opponent and companions more than 30 m apart, so only the match hands out their targets.
TEST_F(SetUpTest, ATeamDeathmatchHandsOutFirstTargetsAndTheCompanionsFlag) {
  game::GameConfiguration::isTDMMode() = true;
  FakeMatch& match = testing_support::AddAwake<FakeMatch>(world.CreateNode("GameController"));
  // Opponents are served from nearestCampanion and companions from nearestEnemy, so this makes the
  // player the opponent's target.
  match.nearestCampanion = rig.player;
  match.flag.texture = std::make_shared<engine::Texture>();
  engine::Node* holder = nullptr;
  engine::Image* picture = nullptr;
  testing_support::Built(world, [&] {
    holder = &world.CreateNode("Flag");
    // Starts hidden, so the later activeSelf check proves that a companion switched it on.
    holder->SetActive(false);
    picture = &holder->AddComponent<engine::Image>();
  });
  auto companion = [&](Vector3 at) -> game::AI& {
    return Soldier(at, 0.0f, {.companion = true}, [&](game::AI& ai) {
      ai.isPlayerCampanion = true;
      ai.huntPlayer = true;
      ai.objFlag = holder;
      ai.flag = picture;
    });
  };

  game::AI& opponent = Soldier({-20.0f, 0.0f, 20.0f}, 0.0f);
  game::AI& friendly = companion({10.0f, 0.0f, -10.0f});
  game::AI& fallen = companion({14.0f, 0.0f, -10.0f});
  // Given before the first frame, in which the flag is asked for. The other companion keeps 0,
  // hence the expected pair 0 and 3.
  friendly.GetComponent<kit::NPCAttack>()->SetID(3);
  match.nearestEnemy = &opponent.node();
  StepFrames(1);
  EXPECT_EQ(opponent.target.Get(), rig.player) << "an opponent takes its target at once";
  EXPECT_FALSE(friendly.huntPlayer);
  // Sorted because the order in which the two companions start does not matter.
  std::sort(match.flagsAsked.begin(), match.flagsAsked.end());
  EXPECT_EQ(match.flagsAsked, (std::vector<int>{0, 3}));
  EXPECT_EQ(picture->sprite.texture, match.flag.texture);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(friendly.GetComponent<kit::CharacterDamage>()->ignorePlayerDamage);

  StepSeconds(1.0);
  // Without this the body could be removed, and the reference `fallen` would be left dangling when
  // its target is read at the end.
  fallen.GetComponent<kit::CharacterDamage>()->removeBody = false;  // to look at it later
  Kill(fallen);
  // Together with the second above this makes about 4.8 s since the start, just short of the five;
  // the next 0.4 s passes them.
  StepSeconds(3.8);
  EXPECT_FALSE(friendly.target) << "must not pick its first target yet";
  StepSeconds(0.4);
  EXPECT_EQ(friendly.target.Get(), &opponent.node()) << "five seconds after its start";
  EXPECT_FALSE(fallen.target) << "a dead companion picks no one";
}

// No routes in a team deathmatch: on watch each side runs for the nearest member of the other,
// five seconds after its start (as a companion gets its first target).
TEST_F(SetUpTest, InATeamDeathmatchEachSideSeeksTheOther) {
  game::GameConfiguration::isTDMMode() = true;
  FakeMatch& match = testing_support::AddAwake<FakeMatch>(world.CreateNode("GameController"));
  const Vector3 west{-20.0f, 0.0f, 20.0f};
  const Vector3 east{10.0f, 0.0f, -10.0f};
  // Plain nodes serve as targets at the two starting points, so each side has a fixed place to run
  // to, about 42 m away.
  engine::Node& westMember = world.CreateNode("West member");
  westMember.transform().SetPosition(west);
  engine::Node& eastMember = world.CreateNode("East member");
  eastMember.transform().SetPosition(east);
  match.nearestCampanion = &eastMember;
  match.nearestEnemy = &westMember;

  game::AI& opponent = Soldier(west, 0.0f);
  game::AI& companion =
      Soldier(east, 0.0f, {.companion = true}, [](game::AI& ai) { ai.isPlayerCampanion = true; });
  StepSeconds(4.8);
  EXPECT_LT(engine::Distance(Where(opponent), west), 2.5f) << "must not set out yet";
  EXPECT_LT(engine::Distance(Where(companion), east), 2.5f) << "must not set out yet";

  StepSeconds(3.0);
  // About 2.8 s have passed since the five-second mark, so 8 m requires nearly 3 m a second.
  EXPECT_GT(engine::Distance(Where(opponent), west), 8.0f);
  EXPECT_GT(engine::Distance(Where(companion), east), 8.0f);
}

}  // namespace
}  // namespace npc_test
