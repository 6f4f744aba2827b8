/*
 * Exercises the player's body: damage, death and healing on FPSPlayer, and stance, jumping,
 * sprinting and leaning on FPSWalker. Damage is applied by direct calls and observed through hit
 * points and the onDamaged and onDied events. Movement goes through the virtual controls, followed
 * by enough frames for the walker to act on them.
 */
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/PlayerFixture.h"

namespace testing_support {
namespace {

TEST_F(PlayerTest, DamageLowersHitPointsAndReportsWhereItCameFrom) {
  BuildPlayer();
  kit::FPSPlayer& fps = *rig.fps;
  std::vector<kit::DamageInfo> heard;
  fps.onDamaged.AddListener([&heard](const kit::DamageInfo& hit) { heard.push_back(hit); });
  engine::Node& shooter = world.CreateNode("Shooter");

  fps.ApplyDamage(30.0f, {5.0f, 1.0f, 9.0f}, &shooter);

  EXPECT_FLOAT_EQ(fps.hitPoints, 70.0f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].attacker.Get(), &shooter);
  // The shooter's node is never moved to this point, so the 9 can only come from the position
  // passed in.
  EXPECT_FLOAT_EQ(heard[0].attackerPosition.z, 9.0f);
}

TEST_F(PlayerTest, InvulnerablePlayerTakesNoDamage) {
  BuildPlayer();
  kit::FPSPlayer& fps = *rig.fps;
  int damaged = 0;
  fps.onDamaged.AddListener([&damaged](const kit::DamageInfo&) { ++damaged; });
  fps.invulnerable = true;
  fps.ApplyDamage(500.0f, {0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(fps.hitPoints, 100.0f);
  EXPECT_EQ(damaged, 0);

  fps.invulnerable = false;
  fps.ApplyDamage(5.0f, {0.0f, 0.0f, 0.0f});
  // 100 - 5 = 95, so the 500 refused earlier was dropped and not held back for later.
  EXPECT_FLOAT_EQ(fps.hitPoints, 95.0f);
}

TEST_F(PlayerTest, DiesOnceWhenHitPointsReachZeroAndComesBackWhenRestored) {
  BuildPlayer();
  kit::FPSPlayer& fps = *rig.fps;
  int deaths = 0;
  fps.onDied.AddListener([&deaths] { ++deaths; });

  fps.ApplyDamage(60.0f, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(deaths, 0);
  fps.ApplyDamage(60.0f, {0.0f, 0.0f, 0.0f});
  // The hits take 100 to 40, then to 0 rather than -20. This third one lands on a dead player and
  // must not report another death.
  fps.ApplyDamage(60.0f, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(fps.hitPoints, 0.0f);
  EXPECT_FALSE(rig.mouseLook->enabled());

  // A dead player does not walk.
  const engine::Vector3 where = rig.player->transform().position();
  // The stick stays pushed from here on, so after the hit points are restored the body walks
  // without any new input.
  controls().move = {0.0f, 1.0f};
  StepFrames(30);
  EXPECT_NEAR(rig.player->transform().position().z, where.z, 1e-3f);

  // A respawn restores the hit points; the body then walks and looks again.
  fps.hitPoints = 100.0f;
  StepFrames(30);
  EXPECT_GT(rig.player->transform().position().z, where.z + 0.5f);
  EXPECT_TRUE(rig.mouseLook->enabled());
  // A hit of exactly the remaining points kills, and the restored player can report a death a
  // second time.
  fps.ApplyDamage(100.0f, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerTest, HealingStopsAtTheMaximum) {
  BuildPlayer();
  // 95 + 25 would be 120; the heal is cut off at 100.
  rig.fps->hitPoints = 95.0f;
  rig.fps->HealPlayer(25.0f);
  EXPECT_FLOAT_EQ(rig.fps->hitPoints, 100.0f);
}

TEST_F(PlayerTest, CrouchAndProneLowerTheCapsuleAndTheHead) {
  BuildPlayer();
  auto& walker = *rig.player->GetComponent<kit::FPSWalker>();
  const float standingHead = walker.midPos;

  controls().crouchPressed = true;
  StepFrames(2);
  EXPECT_TRUE(walker.crouched);
  EXPECT_LT(walker.midPos, standingHead);
  EXPECT_FLOAT_EQ(walker.CapsuleHeight(), walker.crouchingHeight);

  // Pressed while still crouched: prone replaces the crouch, so the two are never set together
  // here.
  controls().pronePressed = true;
  StepFrames(2);
  EXPECT_TRUE(walker.prone);
  EXPECT_FALSE(walker.crouched);
  EXPECT_FLOAT_EQ(walker.CapsuleHeight(), walker.proneHeight);

  // Jumping from prone stands up rather than leaving the ground.
  controls().jumpPressed = true;
  StepFrames(2);
  EXPECT_FALSE(walker.prone);
  EXPECT_FALSE(walker.jumping);
  EXPECT_FLOAT_EQ(walker.midPos, standingHead);
}

TEST_F(PlayerTest, JumpsAndLandsWithTheFallMeasured) {
  BuildPlayer();
  auto& walker = *rig.player->GetComponent<kit::FPSWalker>();
  controls().jumpPressed = true;
  // Twenty frames catch the body in the air; sixty more bring it back to the floor.
  StepFrames(20);
  EXPECT_TRUE(walker.jumping);
  EXPECT_GT(rig.player->transform().position().y, 0.5f);
  StepFrames(60);
  EXPECT_FALSE(walker.jumping);
  EXPECT_TRUE(walker.grounded);
  EXPECT_FLOAT_EQ(walker.fallingDistance, 0.0f);
}

TEST_F(PlayerTest, SprintsOnlyForwardAndLeansOutOfTheCapsule) {
  BuildPlayer();
  auto& walker = *rig.player->GetComponent<kit::FPSWalker>();
  controls().sprintHeld = true;
  // Sideways with sprint held must not sprint. Turning the stick forward then starts it without a
  // new press of the button.
  controls().move = {1.0f, 0.0f};
  StepFrames(5);
  EXPECT_FALSE(walker.sprintActive);
  controls().move = {0.0f, 1.0f};
  StepFrames(5);
  EXPECT_TRUE(walker.sprintActive);

  // Resetting the whole struct also releases sprint and the stick, so the lean starts without
  // them.
  controls() = {};
  controls().leanRightHeld = true;
  StepFrames(30);
  // Thirty frames are enough for the lean to reach its full amount exactly, positive to the right.
  EXPECT_FLOAT_EQ(walker.leanAmt, 1.0f);
  EXPECT_FLOAT_EQ(walker.leanPos, walker.leanDistance);
  EXPECT_TRUE(walker.leanCollider->enabled());
}

}  // namespace
}  // namespace testing_support
