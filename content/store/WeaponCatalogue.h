#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/store/Weapon.h"
#include "kit/weapons/WeaponConfig.h"

namespace content {

// The weapon store's catalogue: {"catalogue": [ {"weapon": name, "currency": "cash" | "gold",
// "price": n}, ... ]} in display order. `weapon` names a weapon of the kit's weapons file,
// which gives the entry its weaponName, its weaponIndex and its four bars; an entry without a
// price is owned from the start. Refused, with a message naming the entry: a name the kit does
// not have, a name given twice, a thrown weapon, a price without a currency or below 1, an
// unknown field, an empty catalogue. The entries come back without model or icon; the store
// screen supplies those.
engine::Result<std::vector<game::Weapon>> ParseWeaponCatalogue(
    std::string_view jsonText, const std::vector<kit::WeaponConfig>& kitWeapons);
engine::Result<std::vector<game::Weapon>> LoadWeaponCatalogue(
    const std::filesystem::path& file, const std::vector<kit::WeaponConfig>& kitWeapons);
// The shipped catalogue over the shipped weapons file.
engine::Result<std::vector<game::Weapon>> LoadDefaultWeaponCatalogue();

std::filesystem::path DefaultWeaponCatalogueFile();

// The four bars of `weapon` among `all`, each [0, 1] against the best of `all`: damage of one
// shot (all its pellets), magazine, range, and accuracy (the aimed spread, the best the
// smallest).
struct WeaponBars {
  float damage = 0.0f;
  float clipSize = 0.0f;
  float range = 0.0f;
  float accuracy = 0.0f;
};
WeaponBars BarsOf(const kit::WeaponConfig& weapon, const std::vector<kit::WeaponConfig>& all);

}  // namespace content
