#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "kit/weapons/WeaponConfig.h"

namespace engine {
class World;
}

namespace content {

// The game's icons, flags and widget skins, painted from vector shapes into the shared UI
// atlas the first time the set is used. Icons are 96 pixels square, flags 96×64; "panel",
// "button", "field", "pill" and "outline" are the widgets' nine-sliced skins, "switch_on" and
// "switch_off" a toggle's faces, "circle" and "ring" the touch controls' discs, "hit_marker"
// (64 pixels) and "vignette" (128, stretched over the screen) marks over the view.
class IconSet {
 public:
  static const IconSet& Shared();

  // An empty sprite for a name the set does not have.
  engine::Sprite Get(std::string_view name) const;
  const std::vector<std::string>& iconNames() const { return iconNames_; }
  const std::vector<std::string>& flagNames() const { return flagNames_; }
  // An icon (not a flag or skin) painted into a picture of its own, as its atlas cell holds
  // it: for pictures made apart from the atlas, on any thread. Empty for a name it lacks.
  static engine::Texture PaintIcon(std::string_view name);

 private:
  IconSet();

  struct Entry {
    std::string name;
    engine::Sprite sprite;
  };
  std::vector<Entry> entries_;
  std::vector<std::string> iconNames_;
  std::vector<std::string> flagNames_;
};

// Lets game code find this set's pictures by name (game::IconLookup) in `world`.
void IconLookupFromAtlas(engine::World& world);

// The icon of a kind of weapon, as the HUD and the weapon posters show it.
std::string_view WeaponIcon(kit::WeaponClass weaponClass);

}  // namespace content
