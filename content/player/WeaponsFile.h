#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "kit/weapons/WeaponConfig.h"

namespace content {

// Reads the weapons data file: {"weapons": [ {name, index, class, damage, fireRate,
// automatic, magazine, reserve, reloadTime, spread, range, recoil, zoomFov, ...} ]}. name,
// index, class and damage are required; the other fields of kit::WeaponConfig are optional
// and keep its defaults. class is pistol, rifle, shotgun, smg, sniper or grenade. Unknown
// fields, duplicate names and indices that are not 0, 1, 2 … in order are refused, with a
// message naming the weapon and the field. The weapons come back in index order.
engine::Result<std::vector<kit::WeaponConfig>> LoadWeaponsFile(const std::filesystem::path& file);
engine::Result<std::vector<kit::WeaponConfig>> ParseWeapons(std::string_view jsonText);

// content/data/weapons.json in the source tree (a packaged game ships its own copy).
std::filesystem::path DefaultWeaponsFile();

}  // namespace content
