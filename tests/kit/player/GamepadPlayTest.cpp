// The player driven by a gamepad alone, through the engine's input state as a connected pad
// fills it: look, walk, fire, jump, crouch and weapon cycling.
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/PlayerFixture.h"

namespace testing_support {
namespace {

using engine::GamepadAxis;
using engine::GamepadAxisEvent;
using engine::GamepadButton;
using engine::GamepadButtonEvent;

// Input here takes the same way in as a real pad's: events are fed to the world's engine::Input,
// and the player picks up the resulting state while frames are stepped. The on-screen controls
// that drive the other player tests stay untouched.
class GamepadPlayTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    BuildPlayer();
    // BuildPlayer switches device reading off so that only the virtual controls count, so this has
    // to come after it.
    rig.input->readDevices = true;
    // The pad connects before it sends anything, under the id 7 that Stick and Press also use.
    input.Feed(engine::GamepadDeviceEvent{7, true});
    StepFrames(1);
  }

  // Only feeds the value and steps no frame. The stick keeps its deflection until another value is
  // fed, so each test feeds 0 to let go.
  void Stick(GamepadAxis axis, float value) { input.Feed(GamepadAxisEvent{7, axis, value}); }
  // Takes two frames, one with the button down and one with it up, so a second press of the same
  // button is a fresh one.
  void Press(GamepadButton button) {
    input.Feed(GamepadButtonEvent{7, button, true});
    StepFrames(1);
    input.Feed(GamepadButtonEvent{7, button, false});
    StepFrames(1);
  }

  kit::FPSWalker& walker() { return *rig.player->GetComponent<kit::FPSWalker>(); }

  engine::Input& input = engine::Input::Of(world);
};

TEST_F(GamepadPlayTest, TheRightStickTurnsAtItsRateAndTheLeftStickWalks) {
  const float yaw = rig.mouseLook->rotationX;
  Stick(GamepadAxis::RightX, 1.0f);
  StepFrames(60);
  Stick(GamepadAxis::RightX, 0.0f);
  // Sixty frames make one second, so the full stick should turn by the yaw rate times the
  // sensitivity. Taking the difference keeps the starting yaw out of it.
  EXPECT_NEAR(rig.mouseLook->rotationX - yaw,
              kit::InputControl::kGamepadYawDegreesPerSecond * rig.mouseLook->sensitivity, 4.0f);

  Stick(GamepadAxis::RightY, 1.0f);  // pushed up looks up
  StepFrames(15);
  Stick(GamepadAxis::RightY, 0.0f);
  EXPECT_GT(rig.mouseLook->rotationY, 20.0f);

  const engine::Vector3 start = rig.player->transform().position();
  Stick(GamepadAxis::LeftY, 1.0f);
  StepFrames(60);
  Stick(GamepadAxis::LeftY, 0.0f);
  const engine::Vector3 walked = rig.player->transform().position() - start;
  EXPECT_GT(glm::length(walked), 2.0f) << "a second of full stick walks the player";
  // Both directions are flattened because the view is still pitched up by more than 20 degrees.
  // Unflattened, even a perfectly straight walk would give a dot product of at most about cos 20 =
  // 0.94 and miss the 0.95.
  const engine::Vector3 facing = rig.cameraRig->transform().forward();
  EXPECT_GT(glm::dot(engine::Normalized(engine::Vector3(walked.x, 0.0f, walked.z)),
                     engine::Normalized(engine::Vector3(facing.x, 0.0f, facing.z))),
            0.95f)
      << "along the way the player faces";
}

TEST_F(GamepadPlayTest, TriggerFiresAndButtonsJumpCrouchAndCycleWeapons) {
  kit::WeaponBehavior& pistol = Weapon(weapons().currentWeapon);
  const int rounds = pistol.bulletsLeft;
  // The trigger is an axis, not a button. It is held for two frames, yet exactly one round may go.
  Stick(GamepadAxis::RightTrigger, 1.0f);
  StepFrames(2);
  Stick(GamepadAxis::RightTrigger, 0.0f);
  StepFrames(1);
  EXPECT_EQ(pistol.bulletsLeft, rounds - 1);

  Press(GamepadButton::A);
  EXPECT_TRUE(walker().jumping);
  // Lets the jump come down before the crouch is tried.
  StepFrames(90);

  Press(GamepadButton::B);
  StepFrames(5);
  EXPECT_TRUE(walker().crouched);
  // Crouch is a toggle: the second press stands the body up again.
  Press(GamepadButton::B);
  StepFrames(30);
  EXPECT_FALSE(walker().crouched);

  const int before = weapons().currentWeapon;
  Press(GamepadButton::Y);
  StepFrames(90);
  // Asks only that another weapon is out, not which one, so the order of the weapons may change.
  EXPECT_NE(weapons().currentWeapon, before);
}

}  // namespace
}  // namespace testing_support
