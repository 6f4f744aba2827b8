/*
 * Turns key codes into names and key or mouse button names back into codes. KeyName indexes
 * kKeyNames directly, while KeyFromName searches the same table, so the name of a real key reads
 * back as that key. The index is valid only while the table follows the enum, which a compile-time
 * check enforces. Both name lookups share one case-blind comparison.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// One row of the key table; the key is stored beside its name so that the order can be checked and
// a search by name can return it.
struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// Every key but None, in enum order, so KeyName can index it.
constexpr std::array<NamedKey, kKeyCodeCount - 1> kKeyNames{{
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "0"},
    {KeyCode::Alpha1, "1"},
    {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"},
    {KeyCode::Alpha4, "4"},
    {KeyCode::Alpha5, "5"},
    {KeyCode::Alpha6, "6"},
    {KeyCode::Alpha7, "7"},
    {KeyCode::Alpha8, "8"},
    {KeyCode::Alpha9, "9"},
    {KeyCode::Space, "Space"},
    {KeyCode::Enter, "Enter"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftCtrl, "LeftCtrl"},
    {KeyCode::RightCtrl, "RightCtrl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Backquote, "Backquote"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
}};

// Also catches a missing row: the array's length is fixed by kKeyCodeCount, so a row left out
// leaves a zeroed one at the end, whose key is None and matches no index.
constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kKeyNames.size(); ++i) {
    // None is 0 and has no row, so each key sits one place below its value: A is 1 at index 0,
    // Alpha0 is 27 at index 26.
    if (static_cast<size_t>(kKeyNames[i].key) != i + 1) {
      return false;
    }
  }
  return true;
}
static_assert(InEnumOrder(), "kKeyNames must list every KeyCode in enum order");

// Lengths must match too, so "Esc" does not equal "Escape" and a prefix never passes for a whole
// name.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const int index = static_cast<int>(key);
  // None, Count and values cast from outside the enum all end here, before they could index past
  // the table.
  if (index < 1 || index >= kKeyCodeCount) {
    return "None";
  }
  return kKeyNames[static_cast<size_t>(index - 1)].name;
}

// Digits go by their table names, "7" rather than "Alpha7". "None" has no row, so it gives nullopt
// like an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (EqualsIgnoringCase(name, "Return")) {
    return KeyCode::Enter;
  }
  if (EqualsIgnoringCase(name, "Esc")) {
    return KeyCode::Escape;
  }
  for (const NamedKey& entry : kKeyNames) {
    if (EqualsIgnoringCase(name, entry.name)) {
      return entry.key;
    }
  }
  return std::nullopt;
}

// "Left" and "Right" are also arrow key names in KeyFromName, so the caller must know which kind
// of name it holds. Row order is free here, since each row carries the button it returns.
std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, MouseButton>, kMouseButtonCount> kNames{{
      {"Left", MouseButton::Left},
      {"Right", MouseButton::Right},
      {"Middle", MouseButton::Middle},
      {"Back", MouseButton::Back},
      {"Forward", MouseButton::Forward},
  }};
  for (const auto& [buttonName, button] : kNames) {
    if (EqualsIgnoringCase(name, buttonName)) {
      return button;
    }
  }
  return std::nullopt;
}

}  // namespace engine
