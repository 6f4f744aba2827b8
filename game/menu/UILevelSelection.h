#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Sprite.h"
#include "game/menu/UIGameLevel.h"

namespace game {

// The career's level list: one tile per level, built from a template when the list first
// starts and never rebuilt; unlocks change single tiles.
class UILevelSelection : public engine::Component {
 public:
  engine::Sprite spr_Level;
  engine::Sprite spr_Locked;
  engine::Prefab item_Level;  // one tile, carrying a UIGameLevel
  engine::Handle<engine::Node> pnl_Levels;
  int levelsCount = 0;
  std::vector<engine::Handle<UIGameLevel>> ref_Level;

  void InitLevelSelection();

 protected:
  void Start() override;
};

}  // namespace game
