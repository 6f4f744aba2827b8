#pragma once

#include <string>

#include "content/ui/Place.h"
#include "content/ui/Widgets.h"

namespace game {
class ItemPromotionGame;
}

namespace content {

// A static promotion panel: the featured game's tile under a light frame, a "MORE GAMES"
// ribbon and a close button (its three own parts), hidden until the tile is in place.
game::ItemPromotionGame& StaticPromotionPanel(Widgets& widgets, Parent parent, std::string name,
                                              const Place& place);

// A dynamic promotion panel: the rotating games' tiles, one at a time, hidden until filled.
game::ItemPromotionGame& DynamicPromotionPanel(Widgets& widgets, Parent parent, std::string name,
                                               const Place& place);

}  // namespace content
