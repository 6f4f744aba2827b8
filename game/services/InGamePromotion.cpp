#include "game/services/InGamePromotion.h"

#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/net/Http.h"

namespace game {

void InGamePromotion::Start() {
  if (!IsRegisteredInstance()) {
    return;
  }
  StartRoutine("DownloadData", DownloadData(url));
}

engine::Routine InGamePromotion::DownloadData(std::string feedUrl) {
  // 1. Download the feed; a failure is silent and final.
  auto answer = std::make_shared<std::optional<engine::HttpResult>>();
  engine::Http::Of(world()).Get(
      std::move(feedUrl), engine::Handle<engine::Trackable>(this),
      [answer](engine::HttpResult result) { *answer = std::move(result); });
  while (!answer->has_value()) {
    co_await engine::NextFrame{};
  }
  if (!answer->value()) {
    co_return;
  }
  // 2. Read it; the reader logs a feed it refuses or cuts short.
  if (!readFeed) {
    co_return;
  }
  engine::Result<std::vector<GameAttributesServer>> parsed = readFeed(answer->value().Value().body);
  if (!parsed) {
    co_return;
  }
  data = std::move(parsed.Value());
  // 3. Build the tiles.
  OrganizedData();
}

void InGamePromotion::OrganizedData() {
  if (item_Game.IsEmpty()) {
    return;
  }
  for (const GameAttributesServer& entry : data) {
    if (entry.bundle_id == bundleId) {
      continue;
    }
    engine::Node& tile =
        engine::Instantiate(item_Game, engine::kVectorZero, engine::kQuaternionIdentity, &node());
    auto* item = tile.GetComponent<ItemGame>();
    if (item == nullptr) {
      continue;
    }
    item->Init(entry);
    if (entry.status) {
      staticGame = item;
    } else {
      ref_games.emplace_back(item);
    }
  }
}

void InGamePromotion::SetBool(bool val) {
  tocheck.push_back(val);
  Validate();
}

void InGamePromotion::Validate() {
  // Featured pictures count too: ready at the N-th picture, N the number of rotating tiles.
  if (tocheck.size() != ref_games.size()) {
    return;
  }
  del_ItemPromotionGame.Invoke();
  isInitialized = true;
}

engine::Handle<ItemGame> InGamePromotion::GetItemGame() {
  if (staticGame.Live()) {
    return staticGame;
  }
  if (ref_games.empty()) {
    return {};
  }
  staticGame = ref_games[world().random().Range(0, static_cast<int>(ref_games.size()))];
  return staticGame;
}

}  // namespace game
