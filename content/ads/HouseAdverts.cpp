/*
 * Makes the list of the game's own adverts from its modes, maps and weapons, in that order. The
 * modes are written out here, while maps and weapons are read from their content files on every
 * call, so their adverts follow the data. A file that fails to load costs only its own adverts.
 */
#include "content/ads/HouseAdverts.h"

#include <fmt/format.h>

#include "content/ContentPaths.h"
#include "content/player/WeaponsFile.h"
#include "content/ui/IconSet.h"
#include "engine/map/MapLoader.h"

namespace content {
namespace {

using engine::HouseAdvert;
using engine::Vector4;

constexpr Vector4 kNight{0.03f, 0.05f, 0.10f, 1.0f};

// Each advert has its own top and accent colours, but all fade to the same dark bottom.
HouseAdvert Advert(std::string headline, std::string tagline, std::string_view icon, Vector4 top,
                   Vector4 accent) {
  HouseAdvert advert;
  advert.headline = std::move(headline);
  advert.tagline = std::move(tagline);
  advert.picture = IconSet::Shared().Get(icon);
  advert.backgroundTop = top;
  advert.backgroundBottom = kNight;
  advert.accent = accent;
  return advert;
}

void AddModes(std::vector<HouseAdvert>& adverts) {
  adverts.push_back(Advert("Career",
                           "Numbered missions against waves of enemies. How far can you go?",
                           "trophy", {0.45f, 0.20f, 0.08f, 1.0f}, {0.98f, 0.66f, 0.16f, 1.0f}));
  adverts.push_back(Advert("Team Deathmatch", "Your squad against a bot team, against the clock.",
                           "skull", {0.12f, 0.16f, 0.42f, 1.0f}, {0.40f, 0.75f, 1.0f, 1.0f}));
}

void AddMaps(std::vector<HouseAdvert>& adverts) {
  for (const char* name : {"test-yard", "range"}) {
    auto map = engine::LoadMap(MapFile(name));
    if (!map) {
      continue;  // the loader has said why; the other adverts still run
    }
    const engine::MapData& data = map.Value();
    // The sky's top colour is dimmed to 60%, so a channel of 0.5 becomes 0.3; the horizon colour
    // is used as it is for the accent.
    adverts.push_back(Advert(data.name, "A new map to fight on. Drop in now.", "crosshair",
                             Vector4(data.sky.topColour * 0.6f, 1.0f),
                             Vector4(data.sky.horizonColour, 1.0f)));
  }
}

void AddWeapons(std::vector<HouseAdvert>& adverts) {
  auto weapons = LoadWeaponsFile(DefaultWeaponsFile());
  if (!weapons) {
    return;  // the loader has said why
  }
  for (const kit::WeaponConfig& weapon : weapons.Value()) {
    if (weapon.weaponClass == kit::WeaponClass::Grenade) {
      continue;
    }
    adverts.push_back(Advert(
        weapon.name,
        fmt::format("{:g} damage, {} rounds a magazine. In the weapon store now.",
                    weapon.damage * weapon.pellets, weapon.magazine),
        WeaponIcon(weapon.weaponClass), {0.18f, 0.22f, 0.20f, 1.0f}, {0.55f, 0.90f, 0.35f, 1.0f}));
  }
}

}  // namespace

std::vector<HouseAdvert> HouseAdverts() {
  std::vector<HouseAdvert> adverts;
  // These two need no map or weapons file, so the list is never empty.
  AddModes(adverts);
  AddMaps(adverts);
  AddWeapons(adverts);
  return adverts;
}

}  // namespace content
