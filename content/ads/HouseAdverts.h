#pragma once

#include <vector>

#include "engine/ads/HouseAdvert.h"

namespace content {

// The game's own adverts for the house network: its two modes, its maps (in each map's sky
// colours) and the weapons of its store, each with its icon. Main thread: icons are painted
// on first use.
std::vector<engine::HouseAdvert> HouseAdverts();

}  // namespace content
