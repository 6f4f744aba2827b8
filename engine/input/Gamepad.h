#pragma once

#include <array>
#include <cstdint>

#include "engine/input/ButtonStates.h"
#include "engine/math/Vector.h"

namespace engine {

// Buttons of a standard (Xbox-style) controller layout.
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Stick axes are in [-1, 1] with y positive up; triggers are in [0, 1].
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Which stick or trigger.
enum class GamepadSide { Left, Right };

// Stick deflection below this (of full travel, [0, 1]) reads as centred: worn sticks rest a
// little off centre, and the look would drift.
inline constexpr float kStickDeadZone = 0.15f;

// Zero inside the dead zone; outside it the deflection is rescaled so it still rises
// smoothly from 0 at the zone's edge to 1 at full travel, in the stick's own direction.
Vector2 ApplyRadialDeadZone(Vector2 stick, float deadZone);

// One connected controller.
class Gamepad {
 public:
  explicit Gamepad(int64_t id) : id_(id) {}

  int64_t id() const { return id_; }

  void SetAxis(GamepadAxis axis, float value);
  void Press(GamepadButton button) { buttons_.Press(button); }
  void Release(GamepadButton button) { buttons_.Release(button); }
  void BeginFrame() { buttons_.BeginFrame(); }

  bool GetButton(GamepadButton button) const { return buttons_.Held(button); }
  bool GetButtonDown(GamepadButton button) const { return buttons_.Down(button); }
  bool GetButtonUp(GamepadButton button) const { return buttons_.Up(button); }
  // With the radial dead zone applied.
  Vector2 GetStick(GamepadSide side) const;
  // [0, 1]
  float GetTrigger(GamepadSide side) const;

 private:
  float Axis(GamepadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }

  int64_t id_;
  std::array<float, kGamepadAxisCount> axes_{};
  ButtonStates<GamepadButton, kGamepadButtonCount> buttons_;
};

}  // namespace engine
