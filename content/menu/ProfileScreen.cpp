/*
 * Builds the profile screen's widgets and hands them to the UIProfileScreen component through its
 * handles; the component does the work behind them. AddCard makes the display side and AddEditor
 * the editing side. Clicking an icon tile calls OnIconChange with the tile's index, and
 * onIconChosen comes back with an index that moves the rim. Tiles, rims and profile.icons share
 * that index, so they have to be filled in the same order.
 */
#include "content/menu/ProfileScreen.h"

#include <array>
#include <string>
#include <vector>

#include "content/ui/IconSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/UIProfileScreen.h"

namespace content {
namespace {

using game::UIProfileScreen;

// The emblems a player can take; the stored index points into this list, so it only grows.
constexpr std::array kProfileIcons = {"skull",   "star",          "trophy", "crosshair",
                                      "grenade", "weapon_sniper", "medkit", "melee"};

// The saved name and icon on the left, the totals under them.
void AddCard(Widgets& ui, engine::RectTransform& area, UIProfileScreen& profile) {
  auto& card = ui.Panel(area, "pnl_Card", Place::TopLeft({40, -24}, {420, 480}));
  profile.img_ProfileIcon =
      ui.Icon(card, "img_ProfileIcon", "skull", Place::Top(150, {0, 0, 20, 0}));
  profile.txt_PlayerName = ui.Label(card, "txt_PlayerName", "", Place::Top(48, {20, 20, 180, 0}),
                                    TextRole::Heading, engine::Alignment::MiddleCenter);
  auto& totals = ui.Column(card, "Totals", Place::Bottom(170, {30, 30, 0, 20}));
  const struct {
    const char* name;
    const char* icon;
    // A reference to the controller's own handle, so assigning label in the loop below fills in
    // the profile directly.
    engine::Handle<engine::Text>& label;
  } kTotals[] = {{"txt_Kills", "skull", profile.txt_Kills},
                 {"txt_Headshots", "crosshair", profile.txt_Headshots},
                 {"txt_BossKills", "trophy", profile.txt_BossKills}};
  // Paired with kTotals by position: both lists need the same order and length.
  const char* kCaptions[] = {"Kills", "Head shots", "Boss kills"};
  for (size_t i = 0; i < std::size(kTotals); ++i) {
    auto& row = ui.Row(totals, std::string("row_") + kCaptions[i], Place::Sized({360, 48}));
    ui.Label(row, std::string("txt_") + kCaptions[i], kCaptions[i], Place::Sized({200, 48}));
    kTotals[i].label =
        ui.Counter(row, kTotals[i].name, kTotals[i].icon, "0", Place::Sized({140, 48})).value;
  }
}

// The name field, the icons to choose from with the one being chosen, and the save button.
void AddEditor(Widgets& ui, engine::RectTransform& area, UIProfileScreen& profile) {
  auto& editor = ui.Panel(area, "pnl_Edit", Place::TopRight({-40, -24}, {680, 480}));
  ui.Label(editor, "txt_Name", "Name", Place::TopLeft({30, -24}, {120, 48}), TextRole::Heading);
  // The length limit is the controller's constant, so the field and the controller go by the same
  // number.
  const TextFieldParts field =
      ui.TextField(editor, "playerName", "Player", UIProfileScreen::kNameCharacterLimit,
                   Place::TopLeft({150, -24}, {380, 56}));
  profile.playerName = field.field;
  profile.currentIcon =
      ui.Icon(editor, "currentIcon", "skull", Place::TopRight({-30, -14}, {96, 96}));

  // Between the insets of 120 and 110 the 480-high panel leaves 250, room for two rows of 110; the
  // Save button below takes 20 + 80 = 100.
  auto& grid = ui.TileGrid(editor, "Icons", Place::Fill({30, 30, 120, 110}), {110, 110}, 4);
  std::vector<engine::Handle<engine::Image>> rims;
  for (size_t i = 0; i < kProfileIcons.size(); ++i) {
    // Pushed in the same pass that makes the tile, so icon i and tile i stay the same emblem.
    profile.icons.push_back(IconSet::Shared().Get(kProfileIcons[i]));
    const TileParts tile = ui.Tile(grid, "btn_Icon" + std::to_string(i), "", kProfileIcons[i]);
    tile.button.onClick.AddListener(profile,
                                    [&profile, i] { profile.OnIconChange(static_cast<int>(i)); });
    rims.emplace_back(tile.selected);
  }
  // The tile of the icon being chosen wears the rim.
  profile.onIconChosen.AddListener(profile, [rims](int chosen) {
    for (size_t i = 0; i < rims.size(); ++i) {
      if (engine::Image* rim = rims[i].Get()) {
        // Switches the other rims off as well: for 2 the third tile, the trophy, is lit and the
        // rest go dark. An index outside the list leaves none lit.
        rim->node().SetActive(static_cast<int>(i) == chosen);
      }
    }
  });
  profile.btn_Create =
      ui.TextButton(editor, "btn_Create", "Save", Place::Bottom(80, {220, 220, 0, 20})).button;
}

}  // namespace

void BuildProfileScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  auto& profile = context.screen.AddComponent<UIProfileScreen>();
  AddCard(context.ui, area, profile);
  AddEditor(context.ui, area, profile);
  // Has to follow AddEditor, which fills btn_Create; before that the handle is empty.
  context.navigation.first = profile.btn_Create.Get();
}

}  // namespace content
