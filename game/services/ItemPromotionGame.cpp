/*
 * Fills a promotion panel with copies of the tiles that InGamePromotion built, at once if the feed
 * is ready and otherwise on its event. A static panel shows one tile after a delay; any other
 * rotates through copies of the rotating tiles, or shows a single one while time is stopped. The
 * copies are children of the panel's own node, so showing and hiding them leaves the originals
 * alone.
 */
#include "game/services/ItemPromotionGame.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/services/InGamePromotion.h"

namespace game {

void ItemPromotionGame::Start() {
  InGamePromotion* promotion = InGamePromotion::Instance();
  if (promotion == nullptr) {
    return;
  }
  // The flag is tested first because a panel that starts after the event was raised would wait for
  // it in vain.
  if (promotion->isInitialized) {
    Init();
  } else {
    promotion->del_ItemPromotionGame.AddListener(*this, [this] { Init(); });
  }
}

void ItemPromotionGame::Init() {
  InGamePromotion* promotion = InGamePromotion::Instance();
  if (promotion == nullptr) {
    return;
  }
  // A static panel returns early, since its routine shows the panel itself once the delay is over.
  if (mode == PromotionType::Static) {
    StartRoutine("StaticRoutine", StaticRoutine());
    return;
  }
  if (world().clock().timeScale() == 0.0) {
    // Opened from a paused game: one tile, standing still.
    CopyTile(promotion->GetItemGame());
  } else {
    for (const engine::Handle<ItemGame>& tile : promotion->GetAllGames()) {
      // Tiles that are gone or cannot be copied are left out, so games may be shorter than the
      // feed's list.
      if (engine::Handle<ItemGame> copy = CopyTile(tile)) {
        games.push_back(copy);
      }
    }
    StartRoutine("Rotation", Rotation());
  }
  ShowGroup(group, true);
}

engine::Routine ItemPromotionGame::StaticRoutine() {
  InGamePromotion* promotion = InGamePromotion::Instance();
  if (promotion == nullptr) {
    co_return;
  }
  game = CopyTile(promotion->GetItemGame());
  if (!game) {
    co_return;
  }
  // Drawn beneath the panel's own parts (its frame and close button).
  if (node().ChildCount() > kOwnChildren) {
    node().Child(kOwnChildren).SetSiblingIndex(0);
  }
  co_await engine::WaitSeconds{kStaticShowDelaySeconds};
  ShowGroup(parent, true);
  // Looked up again, as the copy may have been destroyed during the wait.
  if (ItemGame* copy = game.Live()) {
    copy->Show(true);
  }
}

engine::Routine ItemPromotionGame::Rotation() {
  // Without this test the endless loop below would never reach its wait and would hang the frame.
  if (games.empty()) {
    co_return;
  }
  for (;;) {
    for (size_t counter = 0; counter < games.size(); ++counter) {
      for (const engine::Handle<ItemGame>& tile : games) {
        if (ItemGame* shown = tile.Live()) {
          shown->Show(false);
        }
      }
      if (ItemGame* shown = games[counter].Live()) {
        shown->Show(true);
      }
      // The upper bound is excluded, as GetItemGame's random index also needs, so a tile stays for
      // 2, 3 or 4 seconds.
      co_await engine::WaitSeconds{static_cast<double>(world().random().Range(2, 5))};
    }
  }
}

void ItemPromotionGame::OnExit() {
  ShowGroup(parent, false);
  if (ItemGame* copy = game.Live()) {
    copy->Show(false);
  }
}

engine::Handle<ItemGame> ItemPromotionGame::CopyTile(const engine::Handle<ItemGame>& tile) {
  ItemGame* original = tile.Live();
  InGamePromotion* promotion = InGamePromotion::Instance();
  if (original == nullptr || promotion == nullptr || promotion->item_Game.IsEmpty()) {
    return {};
  }
  engine::Node& copyNode = engine::Instantiate(promotion->item_Game, engine::kVectorZero,
                                               engine::kQuaternionIdentity, &node());
  auto* copy = copyNode.GetComponent<ItemGame>();
  if (copy == nullptr) {
    return {};
  }
  // The entry is copied directly because Init would download the picture again and add to the
  // promotion's count of pictures.
  copy->myData = original->myData;
  if (!original->HasPicture()) {
    original->AddCopyAwaitingPicture(copy);
  } else if (engine::Image* picture = copy->img_Game.Get();
             picture != nullptr && original->img_Game) {
    picture->sprite = original->img_Game->sprite;
    picture->color = original->img_Game->color;
  }
  return copy;
}

void ItemPromotionGame::ShowGroup(const engine::Handle<engine::CanvasGroup>& fade, bool shown) {
  if (engine::CanvasGroup* target = fade.Get()) {
    target->alpha = shown ? 1.0f : 0.0f;
    target->blocksRaycasts = shown;
  }
}

}  // namespace game
