#pragma once

#include <optional>
#include <string>

#include "engine/core/Prefab.h"

namespace engine {
class World;
}

namespace content {

// Where the promotion feed is downloaded from: the "feed_url" of content/data/promotion.json,
// unless a run gives its own (--feed-url), which is kept for the world's whole run.
void SetPromotionFeedUrl(engine::World& world, std::string url);
std::string PromotionFeedUrl(engine::World& world);

// Builds the feed component (game::InGamePromotion) on a node of its own that survives scene
// loads, unless the world has one already; it starts downloading when it starts.
void AddPromotionFeed(engine::World& world);

// The promotion tile's template: a 256×160 picture in a rounded frame that opens the game's
// link when pressed. Its picture is a dark placeholder until the thumbnail arrives.
const engine::Prefab& PromotionTile();

inline constexpr float kPromotionTileWidth = 256.0f;   // canvas units
inline constexpr float kPromotionTileHeight = 160.0f;  // canvas units

}  // namespace content
