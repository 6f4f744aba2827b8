/*
 * Turns the weapons JSON into a checked list of configs, all or nothing: the first problem ends
 * the reading with a message and no weapons are returned. ParseWeapons checks the outer shape,
 * hands each entry to ReadWeapon for its own fields, and then checks what depends on the other
 * entries, the order of indices and repeated names. ReadWeapon answers with a text, where empty
 * means success, and ParseWeapons puts the entry's position in front of it.
 */
#include "content/player/WeaponsFile.h"

#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/DataFileReader.h"
#include "content/JsonFields.h"

namespace content {
namespace {

using nlohmann::json;

// The match is exact and in lower case, so "Rifle" gives nullopt. A new class needs a line here
// and a mention in ReadWeapon's message.
std::optional<kit::WeaponClass> ClassFromName(const std::string& name) {
  if (name == "pistol")
    return kit::WeaponClass::Pistol;
  if (name == "rifle")
    return kit::WeaponClass::Rifle;
  if (name == "shotgun")
    return kit::WeaponClass::Shotgun;
  if (name == "smg")
    return kit::WeaponClass::Smg;
  if (name == "sniper")
    return kit::WeaponClass::Sniper;
  if (name == "grenade")
    return kit::WeaponClass::Grenade;
  return std::nullopt;
}

// Reads one weapon, or says which field is wrong.
std::string ReadWeapon(const json& entry, kit::WeaponConfig& weapon) {
  if (!entry.is_object()) {
    return "is not an object";
  }
  // Every key read below must also be listed here, or a file that uses it is refused. The list is
  // what catches a misspelling such as "firerate", which would otherwise silently leave the
  // default in place.
  static const std::set<std::string> kKnown = {
      "name",        "index",        "class",           "damage",   "fireRate",      "automatic",
      "magazine",    "reserve",      "reloadTime",      "spread",   "spreadPerShot", "maxSpread",
      "range",       "falloffStart", "minDamageFactor", "pellets",  "recoil",        "zoomFov",
      "scoped",      "silent",       "drawTime",        "fuseTime", "blastRadius",   "throwSpeed",
      "meleeDamage", "meleeRange",   "meleeSwingTime"};
  if (std::string problem = UnknownField(entry, kKnown); !problem.empty()) {
    return problem;
  }
  // Checked before reading so that an absent field is reported as missing, not as a wrong type by
  // the catch below.
  for (const char* required : {"name", "index", "class", "damage"}) {
    if (!entry.contains(required)) {
      return std::string(required) + ": missing";
    }
  }
  // The library throws when a value has the wrong kind, such as a string for damage. Numbers
  // convert between whole and fractional, so a magazine of 30.5 is read as 30.
  try {
    weapon.name = entry.at("name").get<std::string>();
    weapon.index = entry.at("index").get<int>();
    const auto weaponClass = ClassFromName(entry.at("class").get<std::string>());
    if (!weaponClass) {
      return "class: not pistol, rifle, shotgun, smg, sniper or grenade";
    }
    weapon.weaponClass = *weaponClass;
    weapon.damage = entry.at("damage").get<float>();
    // An absent key leaves the config's default untouched. `field` is a reference, so decay_t
    // strips that to ask the library for the member's plain type.
    const auto optional = [&entry](const char* key, auto& field) {
      if (entry.contains(key)) {
        field = entry.at(key).get<std::decay_t<decltype(field)>>();
      }
    };
    optional("fireRate", weapon.fireRate);
    optional("automatic", weapon.automatic);
    optional("magazine", weapon.magazine);
    optional("reserve", weapon.reserve);
    optional("reloadTime", weapon.reloadTime);
    optional("spread", weapon.spread);
    optional("spreadPerShot", weapon.spreadPerShot);
    optional("maxSpread", weapon.maxSpread);
    optional("range", weapon.range);
    optional("falloffStart", weapon.falloffStart);
    optional("minDamageFactor", weapon.minDamageFactor);
    optional("pellets", weapon.pellets);
    optional("recoil", weapon.recoil);
    optional("zoomFov", weapon.zoomFov);
    optional("scoped", weapon.scoped);
    optional("silent", weapon.silent);
    optional("drawTime", weapon.drawTime);
    optional("fuseTime", weapon.fuseTime);
    optional("blastRadius", weapon.blastRadius);
    optional("throwSpeed", weapon.throwSpeed);
    optional("meleeDamage", weapon.meleeDamage);
    optional("meleeRange", weapon.meleeRange);
    optional("meleeSwingTime", weapon.meleeSwingTime);
  } catch (const json::exception& error) {
    return std::string("wrong type (") + error.what() + ")";
  }
  if (weapon.name.empty()) {
    return "name: empty";
  }
  // Runs after the optional fields, so defaults are checked as well. Zero is allowed for damage,
  // reserve and reloadTime, but not for fireRate, magazine or pellets.
  if (weapon.damage < 0.0f || weapon.fireRate <= 0.0f || weapon.magazine < 1 ||
      weapon.reserve < 0 || weapon.pellets < 1 || weapon.reloadTime < 0.0f) {
    return "damage, fireRate, magazine, reserve, pellets or reloadTime out of range";
  }
  if (weapon.meleeDamage < 0.0f || weapon.meleeRange <= 0.0f || weapon.meleeSwingTime <= 0.0f) {
    return "meleeDamage, meleeRange or meleeSwingTime out of range";
  }
  return {};
}

}  // namespace

engine::Result<std::vector<kit::WeaponConfig>> ParseWeapons(std::string_view jsonText) {
  using Weapons = engine::Result<std::vector<kit::WeaponConfig>>;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next check
  // looks for first.
  const json document = json::parse(jsonText, nullptr, false);
  // The order matters: looking up a missing key with [] on a const document is undefined, so
  // contains must come before it.
  if (document.is_discarded() || !document.is_object() || !document.contains("weapons") ||
      !document["weapons"].is_array()) {
    return Weapons::Failure("weapons: expected {\"weapons\": [...]}");
  }
  std::vector<kit::WeaponConfig> weapons;
  std::set<std::string> names;
  for (const json& entry : document["weapons"]) {
    kit::WeaponConfig weapon;
    const std::string problem = ReadWeapon(entry, weapon);
    // Since any failure returns, the number of weapons accepted so far is also this entry's
    // position: after two good entries the label is "weapons[2]".
    const std::string label = "weapons[" + std::to_string(weapons.size()) + "]";
    if (!problem.empty()) {
      return Weapons::Failure(label + "." + problem);
    }
    // Keeps every weapon's index equal to its place in the returned vector. Indices 0, 2 fail at
    // the second entry with "weapons[1].index: must be 1".
    if (weapon.index != static_cast<int>(weapons.size())) {
      return Weapons::Failure(label + ".index: must be " + std::to_string(weapons.size()));
    }
    // insert reports false in `second` when the name is already in the set; names that differ only
    // in case count as different.
    if (!names.insert(weapon.name).second) {
      return Weapons::Failure(label + ".name: \"" + weapon.name + "\" given twice");
    }
    weapons.push_back(std::move(weapon));
  }
  return weapons;
}

engine::Result<std::vector<kit::WeaponConfig>> LoadWeaponsFile(const std::filesystem::path& file) {
  return ReadDataFile(file, ParseWeapons);
}

std::filesystem::path DefaultWeaponsFile() {
  return DataFile("weapons.json");
}

}  // namespace content
