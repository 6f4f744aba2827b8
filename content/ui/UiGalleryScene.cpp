#include "content/ui/UiGalleryScene.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/ui/IconSet.h"
#include "content/ui/TouchControlsLayout.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using engine::Vector2;

// Buttons, rows, a field, counters, a bar and level tiles, upper left.
void AddWidgetsPanel(Widgets& ui, engine::RectTransform& area) {
  auto& panel = ui.Panel(area, "Widgets", Place::TopLeft({20, -20}, {480, 410}));
  auto& rows = ui.Column(panel, "Rows", Place::Fill(ui.Padding()));

  auto& buttons = ui.Row(rows, "Buttons", Place::Sized({0, 64}));
  ui.TextButton(buttons, "btn_Play", "Play", Place::Sized({140, 64}));
  ui.TextButton(buttons, "btn_Locked", "Locked", Place::Sized({140, 64}), ButtonRole::Secondary)
      .button.interactable = false;
  ui.IconButton(buttons, "btn_Settings", "settings", Place::Sized({64, 64}));
  ui.IconButton(buttons, "btn_Exit", "back", Place::Sized({64, 64}), ButtonRole::Danger);

  ui.SliderRow(rows, "sldr_Sensitivity", "Sensitivity", 0.2f, 3.0f, 1.4f);
  const ToggleRowParts music = ui.ToggleRow(rows, "btn_Music", "Music", true);
  music.button.onClick.AddPersistentListener(
      [image = engine::Handle<engine::Image>(music.image), on = true]() mutable {
        on = !on;
        if (engine::Image* shown = image.Get()) {
          Widgets::ShowSwitch(*shown, on);
        }
      });
  ui.TextField(rows, "playerName", "Player name", 16);

  auto& counters = ui.Row(rows, "Counters", Place::Sized({0, 44}));
  ui.Counter(counters, "txt_Cash", "cash", "12500", Place::Sized({160, 44}));
  ui.Counter(counters, "txt_Coin", "gold", "340", Place::Sized({130, 44}));
  ui.Bar(counters, "img_HealthBar", 0.7f, Place::Sized({138, 24}));

  auto& levels = ui.TileGrid(rows, "Levels", Place::Sized({0, 72}), {72, 72});
  for (int level = 1; level <= 5; ++level) {
    const TileParts tile =
        ui.Tile(levels, fmt::format("Level{}", level), fmt::format("{:02}", level));
    tile.selected.node().SetActive(level == 1);
    tile.locked.node().SetActive(level > 2);
    tile.button.interactable = level <= 2;
  }
}

// Every icon and flag, upper right, each set in a grid as tall as it needs, the flags under the
// icons.
void AddIconsPanel(Widgets& ui, engine::RectTransform& area) {
  const IconSet& icons = IconSet::Shared();
  constexpr float kPadding = 16;
  constexpr float kGridGap = 12;
  auto& panel = ui.Panel(area, "Icons", Place::TopLeft({516, -20}, {464, 410}));
  float top = kPadding;
  const auto addGrid = [&](const char* name, const std::vector<std::string>& pictures, Vector2 cell,
                           float spacing, int columns) {
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const float height = static_cast<float>(rows) * (cell.y + spacing) - spacing;
    auto& grid =
        ui.TileGrid(panel, name, Place::Top(height, {kPadding, kPadding, top, 0}), cell, columns);
    grid.GetComponent<engine::GridLayoutGroup>()->spacing = Vector2(spacing);
    for (const std::string& picture : pictures) {
      ui.Icon(grid, picture, picture, {});
    }
    top += height + kGridGap;
  };
  addGrid("IconGrid", icons.iconNames(), {40, 40}, 5, 9);
  addGrid("FlagGrid", icons.flagNames(), {48, 32}, 6, 8);
  // Faded a little, to show a group's opacity.
  panel.node().AddComponent<engine::CanvasGroup>().alpha = 0.95f;
}

// A scrolling list of buttons and a popup, along the bottom between the stick and the buttons.
// Both keep to the middle: on a wider screen the stick, at the middle of the left half, moves
// right too.
void AddListAndPopup(Widgets& ui, engine::RectTransform& area) {
  const Vector2 bottomMiddle{0.5f, 0.0f};
  const ScrollListParts list =
      ui.ScrollList(area, "List", Place::At(bottomMiddle, {-265, 20}, {170, 250}));
  for (int entry = 1; entry <= 8; ++entry) {
    ui.TextButton(list.content, fmt::format("Entry{}", entry), fmt::format("Entry {}", entry),
                  Place::Sized({0, 44}), ButtonRole::Secondary);
  }
  const PopupParts popup = ui.Popup(area, "Popup", Place::At(bottomMiddle, {3, 20}, {334, 250}));
  popup.title.text = "Message";
  popup.description.text = "A title, a text and up to two buttons.";
  popup.button1Text.text = "Yes";
  popup.button2Text.text = "No";
}

}  // namespace

void BuildUiGalleryScene(engine::World& world) {
  engine::World::BuildScope scope(world);
  engine::Node& canvas = world.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // The on-screen controls first, under the rest; nothing else covers them.
  BuildTouchControls(canvas);
  Widgets ui(world);
  // The rest clear of a notch and rounded corners, as the controls are.
  engine::RectTransform& content = ui.SafeRoot(canvas, "Content");
  AddWidgetsPanel(ui, content);
  AddIconsPanel(ui, content);
  AddListAndPopup(ui, content);
}

}  // namespace content
