/*
 * Builds one tile per level under the panel, from 1 to levelsCount, and lists them in ascending
 * order, which MenuBot relies on to find the highest unlocked one.
 */
#include "game/menu/UILevelSelection.h"

#include "engine/core/World.h"
#include "engine/math/Rotation.h"

namespace game {

void UILevelSelection::Start() {
  InitLevelSelection();
}

void UILevelSelection::InitLevelSelection() {
  engine::Node* container = pnl_Levels.Get();
  // A filled list means the tiles already exist, so a second call adds no duplicates.
  if (container == nullptr || !ref_Level.empty()) {
    return;
  }
  for (int level = 1; level <= levelsCount; ++level) {
    engine::Node& tile = engine::Instantiate(item_Level, engine::kVectorZero,
                                             engine::kQuaternionIdentity, container);
    UIGameLevel* item = tile.GetComponent<UIGameLevel>();
    if (item == nullptr) {
      continue;
    }
    ref_Level.emplace_back(item);
    item->Init(spr_Level, spr_Locked, level);
  }
}

}  // namespace game
