#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Result.h"
#include "game/services/GameAttributesServer.h"
#include "game/services/ItemGame.h"
#include "game/state/Singleton.h"

namespace game {

using ref_ItemPromotionGame = engine::EventList<>;

// Reads the feed's text into its entries, or says why it cannot (the reader lives with the
// JSON library, outside the game).
using PromotionFeedReader =
    std::function<engine::Result<std::vector<GameAttributesServer>>(std::string_view text)>;

// The promotion feed: downloads the list of promoted games once per run, drops this very
// application, builds one tile per game (each downloading its picture) and tells the panels
// when enough pictures have arrived. One instance survives every scene load.
class InGamePromotion : public Singleton<InGamePromotion> {
 public:
  std::string url;
  engine::Prefab item_Game;
  ref_ItemPromotionGame del_ItemPromotionGame;
  std::vector<engine::Handle<ItemGame>> ref_games;
  std::vector<bool> tocheck;
  std::vector<GameAttributesServer> data;
  bool isInitialized = false;
  engine::Handle<ItemGame> staticGame;

  // Set by the scene: the feed's reader and this application's own identifier.
  PromotionFeedReader readFeed;
  std::string bundleId;

  void OrganizedData();
  void SetBool(bool val);
  void Validate();
  // The featured tile, or a rotating one drawn at random once and kept; empty while there
  // is no tile at all.
  engine::Handle<ItemGame> GetItemGame();
  const std::vector<engine::Handle<ItemGame>>& GetAllGames() const { return ref_games; }

 protected:
  void Start() override;

 private:
  engine::Routine DownloadData(std::string feedUrl);
};

}  // namespace game
