/*
 * Remembers in one flag per world whether the latest press came from the keys or a pad, or from
 * the mouse or a touch, with Read updating it through two helpers that look for this frame's
 * presses.
 */
#include "content/ui/KeysInUse.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ui/PadNavigation.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace content {
namespace {

bool PointerPressed(const engine::Input& input) {
  for (int button = 0; button < engine::kMouseButtonCount; ++button) {
    if (input.GetMouseButtonDown(static_cast<engine::MouseButton>(button))) {
      return true;
    }
  }
  return std::ranges::any_of(input.touches(), [](const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Began;
  });
}

bool PadPressed(const engine::Gamepad& pad) {
  for (int button = 0; button < engine::kGamepadButtonCount; ++button) {
    if (pad.GetButtonDown(static_cast<engine::GamepadButton>(button))) {
      return true;
    }
  }
  const engine::Vector2 stick = pad.GetStick(engine::GamepadSide::Left);
  // The larger axis decides, not the stick's length: a lean of (0.5, 0.5) falls short of 0.6.
  return std::max(std::abs(stick.x), std::abs(stick.y)) >= PadNavigation::kStickPush;
}

}  // namespace

KeysInUse& KeysInUse::Of(engine::World& world) {
  if (KeysInUse* found = world.services().Find<KeysInUse>()) {
    return *found;
  }
  return world.services().Provide(std::make_unique<KeysInUse>());
}

bool KeysInUse::Read(const engine::Input& input) {
  // Input counts the mouse's buttons among its keys.
  const bool pointer = PointerPressed(input);
  const engine::Gamepad* pad = input.gamepad(0);
  // A key pressed in the same frame as a click counts as the click, but a pad press outweighs it.
  // A frame without presses keeps the flag.
  if ((input.anyKeyDown() && !pointer) || (pad != nullptr && PadPressed(*pad))) {
    inUse_ = true;
  } else if (pointer) {
    inUse_ = false;
  }
  return inUse_;
}

}  // namespace content
