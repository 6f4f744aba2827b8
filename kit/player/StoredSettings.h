#pragma once

#include <string_view>

#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"

namespace kit {

// Keys of the persistent store the kit reads and writes by name. They are named here only:
// the game's list of stored keys takes these five from here.
inline constexpr std::string_view kSelectedWeaponKey = "selectedWeapon";  // int, weapon index
inline constexpr std::string_view kGrenadeCountKey = "grenadeCount";      // int, grenades owned
inline constexpr std::string_view kAutoShootKey = "autoShoot";            // int, 1 = on
inline constexpr std::string_view kSensitivityKey = "sensitivity";        // float, look speed
inline constexpr std::string_view kAimAssistKey = "aimAssist";  // int, 0 = off (touch, gamepad)

// The world's store, or null when the run has none (a bare scene or test): callers then keep
// their own defaults.
inline engine::KeyValueStore* StoreOf(engine::World& world) {
  return world.services().Find<engine::KeyValueStore>();
}

}  // namespace kit
