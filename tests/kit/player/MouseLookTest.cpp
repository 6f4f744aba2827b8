/*
 * Checks how a stored sensitivity and a drag become yaw and pitch, and that the yaw steers the
 * walk. The parameterised test fills the store, builds the player, drags through the virtual
 * controls and reads the rotation back. The others push the pitch past both limits, call the angle
 * clamp directly, or set the yaw by hand and walk.
 */
#include "kit/camera/MouseLook.h"
#include "kit/player/PlayerFixture.h"
#include "kit/player/StoredSettings.h"

namespace testing_support {
namespace {

struct SensitivityCase {
  float stored;    // the value the settings slider left in the store
  float expected;  // the sensitivity the look uses
};

class SensitivityTest : public PlayerTest, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(SensitivityTest, TurnsByTheDragTimesTheStoredSensitivity) {
  // Stored before BuildPlayer, because the sensitivity is expected to be in place as soon as the
  // player is built.
  store->SetFloat(kit::kSensitivityKey, GetParam().stored);
  BuildPlayer();
  EXPECT_FLOAT_EQ(rig.mouseLook->sensitivity, GetParam().expected);

  const float before = rig.mouseLook->rotationX;
  controls().lookPixels = {100.0f, 0.0f};
  StepFrames(1);
  EXPECT_NEAR(rig.mouseLook->rotationX - before,
              100.0f * kit::InputControl::kTouchDegreesPerPixel * GetParam().expected, 1e-3f);
  StepFrames(1);
  EXPECT_NEAR(rig.mouseLook->rotationX - before,
              100.0f * kit::InputControl::kTouchDegreesPerPixel * GetParam().expected, 1e-3f)
      << "a drag turns once";
}

// Zero and negative values fall back to the default; positive ones are used as they are, below 1
// too.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, SensitivityTest,
    ::testing::Values(SensitivityCase{0.0f, kit::MouseLook::kDefaultSensitivity},
                      SensitivityCase{-2.0f, kit::MouseLook::kDefaultSensitivity},
                      SensitivityCase{2.5f, 2.5f}, SensitivityCase{0.4f, 0.4f}));

TEST_F(PlayerTest, PitchStaysWithinItsLimitsAndYawWrapsKeepingItsSign) {
  BuildPlayer();
  controls().lookPixels = {0.0f, 5000.0f};
  StepFrames(1);
  EXPECT_FLOAT_EQ(rig.mouseLook->rotationY, rig.mouseLook->maximumY);
  controls().lookPixels = {0.0f, -20000.0f};
  StepFrames(1);
  EXPECT_FLOAT_EQ(rig.mouseLook->rotationY, rig.mouseLook->minimumY);

  // One full turn is taken off towards zero: 370 - 360 = 10 and -370 + 360 = -10.
  EXPECT_FLOAT_EQ(kit::ClampLookAngle(370.0f, -360.0f, 360.0f), 10.0f);
  EXPECT_FLOAT_EQ(kit::ClampLookAngle(-370.0f, -360.0f, 360.0f), -10.0f);
}

TEST_F(PlayerTest, WalksWhereTheLookFaces) {
  BuildPlayer();
  rig.mouseLook->rotationX = 90.0f;  // facing +X
  controls().move = {0.0f, 1.0f};
  StepFrames(30);
  const engine::Vector3 where = rig.player->transform().position();
  EXPECT_GT(where.x, 1.0f);
  EXPECT_NEAR(where.z, 0.0f, 0.05f);
}

}  // namespace
}  // namespace testing_support
