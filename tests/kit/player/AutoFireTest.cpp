/*
 * Checks that auto-shoot works the trigger by what the crosshair rests on. An NPC in plain view
 * holds fire down; another target, a wall in between or third person keeps it up. SetUp switches
 * the setting on and puts a weapon in hand, then tests place targets and count shots with
 * ShotsOver.
 */
#include "kit/camera/MouseLook.h"
#include "kit/player/PlayerFixture.h"
#include "kit/player/StoredSettings.h"

namespace testing_support {
namespace {

class AutoFireTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    store->SetInt(kit::kAutoShootKey, 1);
    BuildPlayer();
    m4 = &Hold(kM4);
  }

  // Counts rounds gone from the weapon, so a reload during these frames would spoil the result.
  int ShotsOver(int frames) {
    const int before = m4->bulletsLeft;
    StepFrames(frames);
    return before - m4->bulletsLeft;
  }

  kit::WeaponBehavior* m4 = nullptr;
};

TEST_F(AutoFireTest, HoldsFireWhileTheCrosshairRestsOnAnNpc) {
  Target(20.0f, kit::kNpcLayer);
  StepFrames(1);
  EXPECT_TRUE(rig.fps->autoFireHolding);
  EXPECT_GT(ShotsOver(30), 0);
}

TEST_F(AutoFireTest, ReleasesFireOnAnythingElse) {
  Target(20.0f, kit::kDefaultLayer);
  // The manual button is ignored while auto-shoot decides.
  controls().fireHeld = true;
  EXPECT_EQ(ShotsOver(30), 0);
  EXPECT_FALSE(rig.fps->autoFireHolding);
}

TEST_F(AutoFireTest, AWallInFrontOfTheNpcHidesIt) {
  Box("Wall", {0.0f, 1.6f, 10.0f}, {3.0f, 3.0f, 0.3f});
  Target(20.0f, kit::kNpcLayer);
  EXPECT_EQ(ShotsOver(30), 0);
}

TEST_F(AutoFireTest, NeverFiresInThirdPerson) {
  Target(20.0f, kit::kNpcLayer);
  rig.mouseLook->thirdPerson = true;
  EXPECT_EQ(ShotsOver(30), 0);
  rig.mouseLook->thirdPerson = false;
  EXPECT_GT(ShotsOver(30), 0);
}

TEST_F(AutoFireTest, LeavesTheTriggerToThePlayerWhenSwitchedOff) {
  Target(20.0f, kit::kNpcLayer);
  // Changed after the player is built, so the setting must take effect during play.
  store->SetInt(kit::kAutoShootKey, 0);
  EXPECT_EQ(ShotsOver(30), 0);
  controls().fireHeld = true;
  EXPECT_GT(ShotsOver(30), 0);
}

}  // namespace
}  // namespace testing_support
