#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/services/GameAttributesServer.h"

namespace content {

// The bounds of a feed from the network: larger, deeper or longer ones are refused or cut.
inline constexpr size_t kMaxFeedBytes = 256u << 10;
inline constexpr int kMaxFeedDepth = 8;            // nested arrays and objects, the outer array 1
inline constexpr size_t kMaxFeedEntries = 64;      // entries past these are dropped
inline constexpr size_t kMaxFeedTextBytes = 2048;  // the longest member text kept

// Reads the promotion feed: a JSON array of objects whose members `name`, `bundle_id`,
// `thumbnail_url` and `game_link` are strings and `status` a boolean, each filled by name (a
// missing one keeps its default, unknown ones are ignored). A text that is not such an array,
// is longer than kMaxFeedBytes, nests deeper than kMaxFeedDepth or has a member of another
// type or longer than kMaxFeedTextBytes is refused; entries past kMaxFeedEntries are dropped.
// Either is logged in one line.
engine::Result<std::vector<game::GameAttributesServer>> ReadPromotionFeed(std::string_view text);

}  // namespace content
