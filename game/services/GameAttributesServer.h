#pragma once

#include <string>

namespace game {

// One promoted game of the feed, filled by the feed reader by member name.
struct GameAttributesServer {
  std::string name;       // kept, not shown
  std::string bundle_id;  // the game's application identifier
  bool status = false;    // true: the featured game of static panels; false: a rotating one
  std::string thumbnail_url;
  std::string game_link;  // opened when the tile is pressed
};

enum class PromotionType { Static = 0, Dynamic = 1 };

}  // namespace game
