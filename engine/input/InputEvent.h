#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

// The engine's own input events. The platform's events are turned into these
// (InputEventSource), and tests and input scripts produce them directly, so every source
// goes through the same path into the input state. Positions are window pixels with the
// origin at the top left and y down.

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool pressed = true;
};

struct MouseButtonEvent {
  MouseButton button = MouseButton::Left;
  bool pressed = true;
  std::optional<Vector2> position;  // the pointer stays where it is without one
};

struct MouseMotionEvent {
  Vector2 delta{0.0f, 0.0f};        // pixels moved, also while the pointer is locked
  std::optional<Vector2> position;  // where it is now; without one it moves by delta
};

struct MouseWheelEvent {
  Vector2 notches{0.0f, 0.0f};  // y positive away from the user, x positive to the right
};

enum class FingerAction { Down, Move, Up, Cancel };

struct FingerEvent {
  int64_t fingerId = 0;
  FingerAction action = FingerAction::Down;
  Vector2 position{0.0f, 0.0f};
};

// Characters typed, UTF-8, after the platform's keyboard layout and input method.
struct TextEvent {
  std::string text;
};

struct GamepadDeviceEvent {
  int64_t gamepadId = 0;
  bool connected = true;
};

struct GamepadAxisEvent {
  int64_t gamepadId = 0;
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0.0f;  // sticks [-1, 1] with y up, triggers [0, 1]
};

struct GamepadButtonEvent {
  int64_t gamepadId = 0;
  GamepadButton button = GamepadButton::A;
  bool pressed = true;
};

// The window lost or regained the keyboard; on a loss everything held is let go, since
// the releases will go to another program.
struct FocusEvent {
  bool focused = false;
};

using InputEvent =
    std::variant<KeyEvent, MouseButtonEvent, MouseMotionEvent, MouseWheelEvent, FingerEvent,
                 TextEvent, GamepadDeviceEvent, GamepadAxisEvent, GamepadButtonEvent, FocusEvent>;

}  // namespace engine
