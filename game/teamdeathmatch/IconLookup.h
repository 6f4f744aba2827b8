#pragma once

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

namespace game {

// Pictures of the icon atlas by name (flags, weapon and head-shot icons) for game code, which
// keeps names in its records: the content layer that paints the atlas installs the lookup once
// per world. Without it every name reads as no picture.
class IconLookup {
 public:
  std::function<engine::Sprite(const std::string&)> lookup;

  static IconLookup& Of(engine::World& world) {
    return world.services().FindOrProvide<IconLookup>();
  }
  static engine::Sprite Get(engine::World& world, const std::string& name);
};

}  // namespace game
