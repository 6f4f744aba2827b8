#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace content {

// A plan of a map seen from above, painted from its file into the shared atlas at start-up:
// the solids in their materials' colours, lighter the higher they stand, water blue, north up.
// Painted once per map; an empty sprite when the map cannot be read (logged by the loader).
engine::Sprite MapPicture(const std::string& mapName);

// "desert-compound" as a player reads it: "Desert Compound".
std::string MapTitle(const std::string& mapName);

}  // namespace content
