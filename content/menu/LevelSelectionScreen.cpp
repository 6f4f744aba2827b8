#include "content/menu/LevelSelectionScreen.h"

#include "content/mission/CareerFile.h"
#include "content/ui/IconSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/menu/UILevelSelection.h"

namespace content {
namespace {

using engine::Vector2;

constexpr Vector2 kTile{110.0f, 150.0f};
constexpr engine::Vector4 kLockedCover{0.05f, 0.06f, 0.09f, 0.82f};
constexpr int kColumns = 10;

// One tile: its face with the level's picture; over it, while locked, a dark cover with the
// lock and the video button that unlocks it; its name on top of both.
void BuildTile(Widgets& ui, engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = kTile;
  auto& tile = root.AddComponent<game::UIGameLevel>();
  const TextButtonParts face =
      ui.TextButton(root, "btn_Level", "", Place::Fill(), ButtonRole::Secondary);
  tile.btn_Level = face.button;
  tile.img_Level = ui.Icon(face.button, "img_Level", "trophy", Place::Centre({0, -14}, {64, 64}));
  engine::Image& cover = ui.Block(root, "img_Locked", kLockedCover, Place::Fill());
  cover.raycastTarget = true;  // a locked tile's face takes no touch
  tile.img_Locked = cover;
  ui.Icon(cover, "img_Lock", "lock", Place::Centre({0, 2}, {44, 44}));
  tile.btn_UnlockLevel = ui.IconButton(cover, "btn_UnlockLevel", "video",
                                       Place::Bottom(44, {18, 18, 0, 8}), ButtonRole::Primary)
                             .button;
  tile.txt_level = ui.Label(root, "txt_level", "", Place::Top(34, {4, 4, 6, 0}), TextRole::Caption,
                            engine::Alignment::MiddleCenter);
}

}  // namespace

void BuildLevelSelectionScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  // The grid at its own size in the middle, however wide the screen.
  const Vector2 gap{4.0f, 12.0f};
  const int rows = (TheCareer().levels + kColumns - 1) / kColumns;
  const Vector2 size{kColumns * kTile.x + (kColumns - 1) * gap.x,
                     static_cast<float>(rows) * kTile.y + static_cast<float>(rows - 1) * gap.y};
  engine::RectTransform& grid =
      ui.TileGrid(area, "pnl_Levels", Place::Centre({0, 0}, size), kTile, kColumns);
  grid.GetComponent<engine::GridLayoutGroup>()->spacing = gap;

  auto& levels = context.screen.AddComponent<game::UILevelSelection>();
  levels.pnl_Levels = grid.node();
  levels.levelsCount = TheCareer().levels;
  levels.spr_Level = IconSet::Shared().Get("trophy");
  levels.spr_Locked = {};  // the cover is a plain dim colour under its lock
  engine::World& world = context.world;
  levels.item_Level = engine::Prefab("item_Level", [&world](engine::Node& root) {
    Widgets tiles(world);
    BuildTile(tiles, root);
  });
}

}  // namespace content
