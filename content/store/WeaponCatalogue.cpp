/*
 * Turns the store's JSON list into weapons for sale, checked against the kit's own weapons. The
 * default load reads the kit first, then passes the store file's text to the parser. Each entry
 * supplies a price, while its name and index come from the kit; the bars are filled in once the
 * whole list is known. The first problem ends the parse with a message saying where it lies, so a
 * caller gets the full list or none of it.
 */
#include "content/store/WeaponCatalogue.h"

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/DataFileReader.h"
#include "content/JsonFields.h"
#include "content/player/WeaponsFile.h"

namespace content {
namespace {

using nlohmann::json;
using Catalogue = engine::Result<std::vector<game::Weapon>>;

// Counts every pellet as landing: 8 pellets of 12 damage make 96.
float ShotDamage(const kit::WeaponConfig& weapon) {
  return weapon.damage * static_cast<float>(weapon.pellets);
}

float AimedSpread(const kit::WeaponConfig& weapon) {
  return weapon.spread * kit::AimedSpreadFactor(weapon);
}

// Fills the price of one entry, or says which field is wrong.
std::string ReadPrice(const json& entry, game::Weapon& weapon) {
  // An empty string means success. Messages start at the field's name because the caller puts the
  // entry's label in front.
  if (std::string problem = UnknownField(entry, {"weapon", "currency", "price"});
      !problem.empty()) {
    return problem;
  }
  const bool priced = entry.contains("price");
  // Price and currency come together or not at all. An entry with neither is valid and is marked
  // as not purchaseable.
  if (priced != entry.contains("currency")) {
    return priced ? "currency: missing beside the price" : "price: missing beside the currency";
  }
  weapon.isWeaponPurchaseable = priced;
  if (!priced) {
    return {};
  }
  // The type is tested first, since get<int>() would throw on a string and cut 2.5 down to 2.
  if (!entry["price"].is_number_integer() || entry["price"].get<int>() < 1) {
    return "price: not a whole number of at least 1";
  }
  weapon.purchasingAttributes.weaponPrice = entry["price"].get<int>();
  const json& currency = entry["currency"];
  // A currency that is not a string equals neither word, so it ends in the error below.
  if (currency == "cash") {
    weapon.purchasingAttributes.purchaseType = game::PurchaseType::Cash;
  } else if (currency == "gold") {
    weapon.purchasingAttributes.purchaseType = game::PurchaseType::Gold;
  } else {
    return "currency: not cash or gold";
  }
  return {};
}

Catalogue Fail(const std::string& message) {
  return Catalogue::Failure(message);
}

}  // namespace

WeaponBars BarsOf(const kit::WeaponConfig& weapon, const std::vector<kit::WeaponConfig>& all) {
  float damage = 0.0f, magazine = 0.0f, range = 0.0f;
  // Starts from the weapon itself, so an empty list still gives an accuracy of 1, though the other
  // bars come out at 0.
  float tightest = AimedSpread(weapon);
  for (const kit::WeaponConfig& other : all) {
    damage = std::max(damage, ShotDamage(other));
    magazine = std::max(magazine, static_cast<float>(other.magazine));
    range = std::max(range, other.range);
    tightest = std::min(tightest, AimedSpread(other));
  }
  // A best of 0 gives an empty bar instead of a division by zero, and the clamp holds a weapon
  // that beats the whole list at 1.
  const auto share = [](float value, float best) {
    return best > 0.0f ? std::clamp(value / best, 0.0f, 1.0f) : 0.0f;
  };
  // Accuracy is turned round, as less spread is better: with a tightest spread of 0.5, a weapon at
  // 2.0 gets 0.25. A weapon with no spread gets a full bar, and if it is in the list every weapon
  // with some spread gets 0.
  const float spread = AimedSpread(weapon);
  return WeaponBars{
      .damage = share(ShotDamage(weapon), damage),
      .clipSize = share(static_cast<float>(weapon.magazine), magazine),
      .range = share(weapon.range, range),
      .accuracy = spread > 0.0f ? share(tightest, spread) : 1.0f,
  };
}

Catalogue ParseWeaponCatalogue(std::string_view jsonText,
                               const std::vector<kit::WeaponConfig>& kitWeapons) {
  // The false turns exceptions off, so malformed text comes back as a discarded value and is
  // reported below like any other wrong shape.
  const json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document.contains("catalogue") ||
      !document["catalogue"].is_array()) {
    return Fail("catalogue: expected {\"catalogue\": [...]}");
  }
  if (document["catalogue"].empty()) {
    return Fail("catalogue: empty; the store opens on its first weapon");
  }
  // The bars compare the weapons that are on sale, so the list is found before any bar.
  std::vector<kit::WeaponConfig> listed;
  std::vector<game::Weapon> weapons;
  std::set<std::string> names;
  for (const json& entry : document["catalogue"]) {
    // A bad entry ends the parse, so the number of weapons accepted so far is also this entry's
    // index.
    const std::string label = "catalogue[" + std::to_string(weapons.size()) + "]";
    if (!entry.is_object() || !entry.contains("weapon") || !entry["weapon"].is_string()) {
      return Fail(label + ".weapon: missing or not a name");
    }
    const std::string name = entry["weapon"].get<std::string>();
    const auto kitWeapon = std::find_if(kitWeapons.begin(), kitWeapons.end(),
                                        [&](const kit::WeaponConfig& w) { return w.name == name; });
    if (kitWeapon == kitWeapons.end()) {
      return Fail(label + ".weapon: \"" + name + "\" is not a weapon of the kit");
    }
    if (kitWeapon->weaponClass == kit::WeaponClass::Grenade) {
      return Fail(label + ".weapon: \"" + name + "\" is thrown, not sold");
    }
    if (!names.insert(name).second) {
      return Fail(label + ".weapon: \"" + name + "\" given twice");
    }
    game::Weapon weapon;
    weapon.weaponName = kitWeapon->name;
    weapon.weaponIndex = kitWeapon->index;
    if (const std::string problem = ReadPrice(entry, weapon); !problem.empty()) {
      return Fail(label + " (" + name + ")." + problem);
    }
    // Both lists grow together, so the same index means the same weapon in the loop that fills the
    // bars.
    listed.push_back(*kitWeapon);
    weapons.push_back(std::move(weapon));
  }
  for (size_t i = 0; i < weapons.size(); ++i) {
    const WeaponBars bars = BarsOf(listed[i], listed);
    weapons[i].weaponDamage = bars.damage;
    weapons[i].weaponClipSize = bars.clipSize;
    weapons[i].weaponRange = bars.range;
    weapons[i].weaponAccuracy = bars.accuracy;
  }
  return weapons;
}

Catalogue LoadWeaponCatalogue(const std::filesystem::path& file,
                              const std::vector<kit::WeaponConfig>& kitWeapons) {
  return ReadDataFile(file, [&kitWeapons](std::string_view text) {
    return ParseWeaponCatalogue(text, kitWeapons);
  });
}

Catalogue LoadDefaultWeaponCatalogue() {
  // The entries can't be checked without the kit's weapons, so a failure here is passed on and the
  // store file is not read.
  auto kitWeapons = LoadWeaponsFile(DefaultWeaponsFile());
  if (!kitWeapons.Ok()) {
    return Fail(kitWeapons.Error());
  }
  return LoadWeaponCatalogue(DefaultWeaponCatalogueFile(), kitWeapons.Value());
}

std::filesystem::path DefaultWeaponCatalogueFile() {
  return DataFile("store.json");
}

}  // namespace content
