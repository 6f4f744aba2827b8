/*
 * Turns each frame's mouse, key and pad input into a rotation and then a translation of the node.
 * Start takes over the angles the node was placed with; from then on pitch_ and yaw_ hold the
 * view, and Look writes them back as a whole rotation with zero roll. Update looks before it
 * moves, so a step already follows the new heading.
 */
#include "content/demo/FreeFlyCamera.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace content {

using engine::GamepadButton;
using engine::GamepadSide;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

void FreeFlyCamera::Start() {
  const Vector3 angles = node().transform().eulerAngles();
  // Signed, so a pitch read as 350 becomes -10; left at 350, the clamp in Look would pin it to 89.
  pitch_ = engine::DeltaAngle(0.0f, angles.x);
  yaw_ = angles.y;
}

void FreeFlyCamera::Update() {
  const engine::Input& input = engine::Input::Of(world());
  const float dt = static_cast<float>(world().clock().unscaledDeltaTime());
  const engine::Gamepad* pad = input.gamepad(0);

  // Look: mouse while the right button is held, and the right stick.
  Vector2 look{0.0f};
  if (input.GetMouseButton(engine::MouseButton::Right)) {
    look += input.mouseDelta() * mouseDegreesPerPixel;
  }
  if (pad != nullptr) {
    const Vector2 stick = pad->GetStick(GamepadSide::Right);
    // The stick is a rate and needs dt; the mouse delta is already one frame's travel, so 100
    // pixels turn 15 degrees at 0.15.
    look += Vector2(stick.x, -stick.y) * stickDegreesPerSecond * dt;
  }
  Look(look.x, look.y);

  // Move along the view: keys and the left stick, up and down on Q/E and the triggers.
  Vector3 move{input.GetAxis("Horizontal"), 0.0f, input.GetAxis("Vertical")};
  move.y = (input.GetKey(KeyCode::E) ? 1.0f : 0.0f) - (input.GetKey(KeyCode::Q) ? 1.0f : 0.0f);
  bool fast = input.GetKey(KeyCode::LeftShift);
  if (pad != nullptr) {
    move.y += pad->GetTrigger(GamepadSide::Right) - pad->GetTrigger(GamepadSide::Left);
    fast = fast || pad->GetButton(GamepadButton::LeftShoulder);
  }
  const engine::Transform& view = node().transform();
  const Vector3 offset =
      view.right() * move.x + view.forward() * move.z + engine::kVectorUp * move.y;
  const float metres = speed * (fast ? fastMultiplier : 1.0f) * dt;
  // Caps the input's length at 1: W and D together (1.41) go no faster than W alone, while a stick
  // pushed halfway keeps half speed.
  node().transform().Translate(engine::Normalized(offset) * metres *
                               std::min(1.0f, glm::length(offset)));
}

void FreeFlyCamera::Look(float yawDegrees, float pitchDegrees) {
  yaw_ = engine::Repeat(yaw_ + yawDegrees, 360.0f);
  // Stopping short of 90 keeps the view from tipping over the vertical.
  pitch_ = engine::Clamp(pitch_ + pitchDegrees, -89.0f, 89.0f);
  node().transform().SetRotation(engine::Euler(pitch_, yaw_, 0.0f));
}

}  // namespace content
