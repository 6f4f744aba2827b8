/*
 * Checks what a soldier notices by sight and by hearing, and how soon, by running a simulated yard
 * and reading the AI's mode and flags. Each test places the player with BuildStage first and then
 * adds soldiers with Watcher, whose second argument is the yaw: 180 looks along -z and 0 along +z.
 * The step helpers advance the world's clock, and the limits given to them leave room for the
 * blind second after spawning and for the AI's look interval.
 */
#include "NpcScenario.h"

#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace npc_test {
namespace {

using game::AIMode;

// On the test yard a brick wall runs along z = -8 from x = -20 to x = 0, with a doorway
// 1.6 m wide at x = -10.
struct SightCase {
  const char* name;
  float x;  // of both the soldier and the player, either side of the wall
  bool sees;
};

void PrintTo(const SightCase& test, std::ostream* out) {
  *out << test.name;
}

class SightTest : public NpcScenario, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeesThroughTheDoorwayButNotThroughTheWall) {
  const SightCase& test = GetParam();
  BuildStage("test-yard", {test.x, 0.0f, -16.0f});
  game::AI& soldier = Watcher({test.x, 0.0f, -2.0f}, 180.0f);

  const bool spotted = StepUntil(4.0, [&] { return soldier.mode() == AIMode::Attack; });
  EXPECT_EQ(spotted, test.sees);
  // Having a target is not the same as seeing it: behind the wall the target is set too, and only
  // visibility keeps the soldier on watch.
  EXPECT_EQ(soldier.target.Get(), rig.player) << "the registry names the player either way";
  if (test.sees) {
    EXPECT_TRUE(Logged(soldier, AIMode::Attack, "saw a target"));
    EXPECT_TRUE(soldier.targetVisible);
  } else {
    EXPECT_EQ(soldier.mode(), AIMode::StandWatch);
    EXPECT_FALSE(soldier.targetVisible);
    EXPECT_TRUE(soldier.sightBlocked);
  }
}

// The doorway spans x = -10.8 to -9.2, so the line at x = -10 passes through its middle, while the
// line at x = -5 meets brick.
INSTANTIATE_TEST_SUITE_P(Wall, SightTest,
                         ::testing::Values(SightCase{"doorway", -10.0f, true},
                                           SightCase{"wall", -5.0f, false}));

TEST_F(NpcScenario, IsBlindForASecondAfterSpawning) {
  BuildStage("test-yard", {-10.0f, 0.0f, -16.0f});
  game::AI& soldier = Watcher({-10.0f, 0.0f, -2.0f}, 180.0f);
  StepSeconds(1.0);
  EXPECT_EQ(soldier.mode(), AIMode::StandWatch);
  EXPECT_FALSE(soldier.targetVisible) << "must not see yet, with the player in plain view";
  StepSeconds(1.0);
  EXPECT_EQ(soldier.mode(), AIMode::Attack);
}

TEST_F(NpcScenario, DoesNotSeeAPlayerBehindItsBackUnlessThePlayerRuns) {
  BuildStage("test-yard", {-10.0f, 0.0f, -16.0f});
  game::AI& soldier = Watcher({-10.0f, 0.0f, -2.0f}, 0.0f);  // facing away
  StepSeconds(3.0);
  EXPECT_EQ(soldier.mode(), AIMode::StandWatch);
  EXPECT_TRUE(soldier.playerIsBehind);

  // CanSeeTarget is called directly, with no frame run after the flag is set, so sprinting is the
  // one thing that changed since the soldier missed the player.
  rig.player->GetComponent<kit::FPSWalker>()->sprintActive = true;
  soldier.CanSeeTarget();
  EXPECT_TRUE(soldier.targetVisible);
  EXPECT_FALSE(soldier.playerIsBehind);
}

// A soldier 20 m away behind the wall, facing away: it can only hear.
class HearingTest : public NpcScenario, public ::testing::WithParamInterface<bool> {};

TEST_P(HearingTest, HearsAShotThroughTheWallUnlessTheWeaponIsSilent) {
  const bool silent = GetParam();
  BuildStage("test-yard", {-5.0f, 0.0f, -16.0f});
  game::AI& soldier = Watcher({-5.0f, 0.0f, 4.0f}, 0.0f);
  StepSeconds(2.0);
  ASSERT_EQ(soldier.mode(), AIMode::StandWatch);
  kit::WeaponBehavior& weapon = *rig.weapons->CurrentWeapon();
  weapon.config.silent = silent;

  // Held for three frames and then released, so the trigger does not stay down while the test
  // waits for the soldier to react.
  rig.input->virtualControls.fireHeld = true;
  StepFrames(3);
  rig.input->virtualControls.fireHeld = false;
  const float fired = world.clock().time();
  // Hearing must happen within one look interval; the extra 0.05 s absorbs the rounding to whole
  // frames.
  const bool heard =
      StepUntil(soldier.difficulty.lookInterval + 0.05, [&] { return soldier.heardPlayer; });
  EXPECT_EQ(heard, !silent);
  if (heard) {
    EXPECT_NEAR(soldier.timeout, world.clock().time() + 6.0f, 0.5f);
    EXPECT_GT(soldier.timeout, fired + 5.5f);
    StepFrames(2);
    EXPECT_EQ(soldier.mode(), AIMode::Attack);
    EXPECT_TRUE(Logged(soldier, AIMode::Attack, "heard the player fire"));
    // It goes looking: toward the doorway, nearer the player.
    StepSeconds(3.0);
    // They start 20 m apart (z = 4 and z = -16), so a distance under 19 m proves that the soldier
    // has moved closer.
    EXPECT_LT(engine::Distance(Where(soldier), PlayerAt()), 19.0f);
  } else {
    StepSeconds(2.0);
    EXPECT_EQ(soldier.mode(), AIMode::StandWatch);
  }
}

INSTANTIATE_TEST_SUITE_P(Weapons, HearingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "silent" : "loud";
                         });

// Far from the player: a side-2 soldier between two side-1 soldiers, 7 m and 10.6 m away.
TEST_F(NpcScenario, TakesTheNearestEnemyAndDropsItWithinOneLookOfItsDeath) {
  BuildStage("test-yard", {0.0f, 0.0f, -25.0f});
  game::AI& hostile = Watcher({-8.0f, 0.0f, 15.0f}, 0.0f, 2);
  game::AI& nearFriend = Watcher({-8.0f, 0.0f, 22.0f}, 180.0f, 1);
  game::AI& farFriend = Watcher({0.0f, 0.0f, 8.0f}, 300.0f, 1);

  // Stops at the first target of any kind, so the next line fails if the soldier took the far one
  // first and corrected itself later.
  ASSERT_TRUE(StepUntil(3.0, [&] { return hostile.TargetAIComponent.Get() != nullptr; }));
  EXPECT_EQ(hostile.TargetAIComponent.Get(), &nearFriend);
  EXPECT_EQ(hostile.target.Get(), &nearFriend.node());
  EXPECT_FALSE(nearFriend.TargetIsPlayer()) << "side 1 never takes the player";

  Kill(nearFriend);
  StepSeconds(hostile.difficulty.lookInterval + 0.05);
  // The target is held twice, as an AI component and as a node, and both must let go of the dead
  // soldier.
  EXPECT_NE(hostile.TargetAIComponent.Get(), &nearFriend);
  EXPECT_NE(hostile.target.Get(), &nearFriend.node());
  EXPECT_TRUE(StepUntil(3.0, [&] { return hostile.TargetAIComponent.Get() == &farFriend; }));
}

}  // namespace
}  // namespace npc_test
