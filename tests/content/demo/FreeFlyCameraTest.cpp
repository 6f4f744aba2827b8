#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/demo/FreeFlyCamera.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"

namespace testing_support {
namespace {

using engine::GamepadAxis;
using engine::GamepadAxisEvent;
using engine::GamepadButton;
using engine::GamepadButtonEvent;
using engine::GamepadDeviceEvent;

class FreeFlyCameraTest : public WorldTest {
 protected:
  void SetUp() override {
    testing_support::AddAwake<content::FreeFlyCamera>(camera);
    input.Feed(GamepadDeviceEvent{1, true});
    StepFrames(1);
  }

  void Push(GamepadAxis axis, float value) { input.Feed(GamepadAxisEvent{1, axis, value}); }

  engine::Input& input = engine::Input::Of(world);
  engine::Node& camera = world.CreateNode("camera");
};

// One second at full deflection of each stick: the right stick turns by the set rate, the
// left stick flies along the view, the triggers lift and the left shoulder speeds up.
TEST_F(FreeFlyCameraTest, AGamepadTurnsAndFliesTheCamera) {
  Push(GamepadAxis::RightX, 1.0f);
  StepFrames(60);
  EXPECT_NEAR(camera.transform().eulerAngles().y, 120.0f, 2.5f) << "yaw after 1 s";
  Push(GamepadAxis::RightX, 0.0f);

  Push(GamepadAxis::RightY, 1.0f);  // pushed up looks up: pitch goes negative
  StepFrames(30);
  EXPECT_NEAR(engine::DeltaAngle(0.0f, camera.transform().eulerAngles().x), -60.0f, 2.5f);
  Push(GamepadAxis::RightY, 0.0f);
  StepFrames(1);

  const engine::Vector3 start = camera.transform().position();
  Push(GamepadAxis::LeftY, 1.0f);
  StepFrames(60);
  Push(GamepadAxis::LeftY, 0.0f);
  const engine::Vector3 flown = camera.transform().position() - start;
  EXPECT_NEAR(glm::length(flown), 6.0f, 0.2f);
  EXPECT_GT(glm::dot(engine::Normalized(flown), camera.transform().forward()), 0.99f);

  const float height = camera.transform().position().y;
  Push(GamepadAxis::RightTrigger, 1.0f);
  input.Feed(GamepadButtonEvent{1, GamepadButton::LeftShoulder, true});
  StepFrames(60);
  EXPECT_NEAR(camera.transform().position().y - height, 24.0f, 0.5f) << "fast lift";
}

}  // namespace
}  // namespace testing_support
