/*
 * The world's service is read on each call, so a lookup installed later takes effect from the next
 * name.
 */
#include "game/teamdeathmatch/IconLookup.h"

namespace game {

engine::Sprite IconLookup::Get(engine::World& world, const std::string& name) {
  const IconLookup& icons = Of(world);
  return icons.lookup ? icons.lookup(name) : engine::Sprite{};
}

}  // namespace game
