#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/services/GameAttributesServer.h"
#include "game/services/ItemGame.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// A promotion panel in a menu: once the feed is ready it shows a copy of the featured tile
// (static) or copies of every rotating tile, one at a time (dynamic). A panel removed before
// the feed is ready is never filled: its readiness listener goes with it.
class ItemPromotionGame : public engine::Component {
 public:
  // A static panel holds this many children of its own before its tile is added.
  static constexpr size_t kOwnChildren = 3;
  static constexpr double kStaticShowDelaySeconds = 0.1;  // scaled

  PromotionType mode = PromotionType::Static;
  std::vector<engine::Handle<ItemGame>> games;
  engine::Handle<ItemGame> game;
  engine::Handle<engine::CanvasGroup> parent;
  // The panel's own fade group (a dynamic panel is shown with it).
  engine::Handle<engine::CanvasGroup> group;

  void Init();
  // The static panel's close button: hides the panel and its tile.
  void OnExit();

 protected:
  void Start() override;

 private:
  engine::Routine StaticRoutine();
  engine::Routine Rotation();
  // A copy of a feed tile under the panel, showing the same game and picture.
  engine::Handle<ItemGame> CopyTile(const engine::Handle<ItemGame>& tile);
  static void ShowGroup(const engine::Handle<engine::CanvasGroup>& fade, bool shown);
};

}  // namespace game
