/*
 * Picks the address of the promotion feed, builds the tile template, and hands both to one feed
 * component together with the JSON reader and this application's identifier. The address comes
 * from a world service when the run gave one, otherwise from a data file that is read once.
 * SetPromotionFeedUrl has to come before AddPromotionFeed, because the address is looked up while
 * the component is being built.
 */
#include "content/promo/PromotionFeedNode.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/promo/PromotionFeed.h"
#include "content/ui/IconSet.h"
#include "content/ui/Place.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/InGamePromotion.h"

namespace content {
namespace {

// The run's own feed address, when it gave one.
struct FeedUrlOverride {
  // Unset and empty differ: an empty text given by the run still counts as its choice and is
  // returned instead of the data file's address.
  std::optional<std::string> url;
};

// The data file's address, read once; empty (no feed) when the file cannot be read.
const std::string& DataFileFeedUrl() {
  static const std::string url = [] {
    const std::string path = DataFile("promotion.json").string();
    std::ifstream file(path);
    // With exceptions off, a missing file or malformed text gives a discarded value, which is not
    // an object and so ends in the warning below.
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    // contains() has to come before the lookup: operator[] on a const object must not be given a
    // missing key.
    if (!settings.is_object() || !settings.contains("feed_url") ||
        !settings["feed_url"].is_string()) {
      engine::Log::Warning("promotion: {} has no \"feed_url\" text; no promotions this run", path);
      return std::string();
    }
    return settings["feed_url"].get<std::string>();
  }();
  return url;
}

void BuildTile(engine::Node& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  Place::Sized({kPromotionTileWidth, kPromotionTileHeight}).ApplyTo(rect);
  auto& picture = root.AddComponent<engine::Image>();
  picture.color = engine::Vector4(0.12f, 0.14f, 0.18f, 1.0f);
  root.AddComponent<engine::Button>();
  auto& group = root.AddComponent<engine::CanvasGroup>();

  // The rounded frame over the picture's edge.
  engine::Node& frame = root.world().CreateNode("Frame", &root);
  Place::Fill().ApplyTo(frame.AddComponent<engine::RectTransform>());
  auto& rim = frame.AddComponent<engine::Image>();
  rim.sprite = IconSet::Shared().Get("outline");
  rim.type = engine::Image::Type::Sliced;
  rim.color = engine::Vector4(1.0f, 1.0f, 1.0f, 0.9f);
  // The frame covers the whole tile, so it lets presses through to the picture that carries the
  // button.
  rim.raycastTarget = false;

  auto& item = root.AddComponent<game::ItemGame>();
  item.img_Game = picture;
  item.group = group;
  item.pictureCornerRadius = 16.0f;
}

}  // namespace

void SetPromotionFeedUrl(engine::World& world, std::string url) {
  world.services().FindOrProvide<FeedUrlOverride>().url = std::move(url);
}

std::string PromotionFeedUrl(engine::World& world) {
  if (const auto* chosen = world.services().Find<FeedUrlOverride>(); chosen && chosen->url) {
    return *chosen->url;
  }
  return DataFileFeedUrl();
}

void AddPromotionFeed(engine::World& world) {
  // A repeated call ends here, so an address set after the first one does not reach the existing
  // component.
  if (game::InGamePromotion::HasInstance()) {
    return;
  }
  // The component must not wake before its address, tile and reader are in place; the scope holds
  // it back until they are.
  engine::World::BuildScope scope(world);
  engine::Node& node = world.CreateNode("InGamePromotion");
  auto& promotion = node.AddComponent<game::InGamePromotion>();
  promotion.url = PromotionFeedUrl(world);
  promotion.item_Game = PromotionTile();
  promotion.readFeed = ReadPromotionFeed;
  promotion.bundleId = std::string(engine::kApplicationIdentifier);
}

const engine::Prefab& PromotionTile() {
  // Made on the first call and kept until the program ends, so the returned reference stays valid.
  static const engine::Prefab tile("PromotionTile", BuildTile);
  return tile;
}

}  // namespace content
