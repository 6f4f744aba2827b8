#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys by position on a US layout (so WASD stays where the fingers are on any
// layout); typed characters come separately, as text events.
// clang-format off: grouped by kind, which one enumerator per line would hide.
enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  CapsLock,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Up,
  Down,
  Left,
  Right,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon,
  Quote,
  Comma,
  Period,
  Slash,
  Backquote,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

enum class MouseButton { Left, Right, Middle, Back, Forward, Count };

inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

// Names as input scripts and logs spell them: "W", "7", "Space", "LeftShift", "F11".
std::string_view KeyName(KeyCode key);
// Case-insensitive; "Return" is accepted for Enter and "Esc" for Escape.
std::optional<KeyCode> KeyFromName(std::string_view name);

// "Left", "Right", "Middle", "Back", "Forward", case-insensitive.
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

}  // namespace engine
