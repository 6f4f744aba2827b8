/*
 * Bounds axis readings as they are stored and applies the stick dead zone only when a stick is
 * read, so the stored values stay unshaped.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 ApplyRadialDeadZone(Vector2 stick, float deadZone) {
  const float magnitude = std::hypot(stick.x, stick.y);
  // The second test matters for a negative dead zone, where a centred stick would otherwise reach
  // the division by magnitude.
  if (magnitude <= deadZone || magnitude <= 0.0f) {
    return Vector2{0.0f, 0.0f};
  }
  // Corners of a square gate read past 1; the stick's reach is a circle.
  const float scaled = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
  // With a dead zone of 0.15, a stick at (0.575, 0) scales to 0.425 / 0.85 and returns (0.5, 0).
  return stick * (scaled / magnitude);
}

void Gamepad::SetAxis(GamepadAxis axis, float value) {
  const size_t index = static_cast<size_t>(axis);
  // A NaN would pass through the clamp, so a non-finite reading leaves the last value in place.
  if (index >= axes_.size() || !std::isfinite(value)) {
    return;
  }
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  axes_[index] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

Vector2 Gamepad::GetStick(GamepadSide side) const {
  const Vector2 raw = side == GamepadSide::Left
                          ? Vector2{Axis(GamepadAxis::LeftX), Axis(GamepadAxis::LeftY)}
                          : Vector2{Axis(GamepadAxis::RightX), Axis(GamepadAxis::RightY)};
  return ApplyRadialDeadZone(raw, kStickDeadZone);
}

float Gamepad::GetTrigger(GamepadSide side) const {
  return Axis(side == GamepadSide::Left ? GamepadAxis::LeftTrigger : GamepadAxis::RightTrigger);
}

}  // namespace engine
