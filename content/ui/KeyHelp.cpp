/*
 * Lays the key tables out as columns of labels and shows them on a first-start card. BuildKeyHelp
 * makes a row and has BuildSection fill a column in it for each section, all as high as the
 * longest one needs. KeyHelpCard::ShowOnce reads the seen flag from the key-value store and,
 * unless it is set, builds the canvas, the card and its close button. The button, Enter and Start
 * all end in Dismiss, which sets that flag and destroys the canvas with the card on it.
 */
#include "content/ui/KeyHelp.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameConfiguration.h"

namespace content {
namespace {

struct KeyLine {
  std::string_view keys;
  std::string_view action;
};

constexpr KeyLine kKeyboardAndMouse[] = {
    {"W A S D", "Move"}, {"Mouse", "Look"}, {"Left / right click", "Fire / aim"},
    {"Shift", "Sprint"}, {"Space", "Jump"}, {"C / Z", "Crouch / prone"},
    {"Q / E", "Lean"},   {"R", "Reload"},   {"V", "Melee"},
    {"G", "Grenade"},    {"F", "Use"},      {"1 - 7", "Weapons"},
    {"T", "Camera"},
};
constexpr KeyLine kGamepad[] = {
    {"Left stick", "Move"},
    {"Right stick", "Look"},
    {"RT / LT", "Fire / aim"},
    {"L3 / R3", "Sprint / melee"},
    {"A", "Jump"},
    {"B", "Crouch"},
    {"X", "Reload"},
    {"Y", "Next weapon"},
    {"LB", "Grenade"},
    {"D-pad left / right", "Lean"},
    {"D-pad up / down", "Use / prone"},
    {"Back", "Camera"},
};
constexpr KeyLine kTouch[] = {
    {"Left thumb", "Move"},     {"Drag right side", "Look"}, {"Large crosshair", "Fire"},
    {"Small crosshair", "Aim"}, {"Arrows", "Jump / crouch"}, {"Round arrow", "Reload"},
    {"Knife", "Melee"},         {"Grenade", "Throw"},        {"Gun", "Next weapon"},
};

struct KeySection {
  std::string_view heading;
  // A view of one of the tables above, not a copy; they have static storage, so it stays valid.
  std::span<const KeyLine> lines;
};
// The columns are added to the row in this order. Three of kColumnWidth take 960 of the card's
// 1040 units; a fourth would bring them to 1280.
constexpr KeySection kSections[] = {
    {"KEYBOARD AND MOUSE", kKeyboardAndMouse},
    {"GAMEPAD", kGamepad},
    {"TOUCH", kTouch},
};

// Canvas units.
constexpr float kColumnWidth = 320.0f;
constexpr float kKeysWidth = 170.0f;
constexpr float kLineHeight = 22.0f;
constexpr float kHeadingHeight = 30.0f;
constexpr engine::Vector2 kCardSize{1040.0f, 510.0f};

// The line count that sets every column's height: 13 for the keyboard, against 12 for the gamepad
// and 9 for touch.
constexpr size_t LongestSection() {
  size_t longest = 0;
  for (const KeySection& section : kSections) {
    longest = std::max(longest, section.lines.size());
  }
  return longest;
}

void BuildSection(Widgets& ui, Parent row, const KeySection& section, float height) {
  const UiStyle& style = ui.style();
  auto& column = ui.Column(row, "Section", Place::Sized({kColumnWidth, height}));
  // The height passed in counts only the heading and the lines, so any spacing would push the
  // longest column past it.
  column.GetComponent<engine::VerticalLayoutGroup>()->spacing = 0.0f;
  ui.Label(column, "Heading", std::string(section.heading), Place::Sized({0, kHeadingHeight}),
           TextRole::Caption)
      .color = style.colours.highlight;
  for (const KeyLine& line : section.lines) {
    auto& entry = ui.Row(column, "Line", Place::Sized({0, kLineHeight}));
    engine::Text& keys = ui.Label(entry, "Keys", std::string(line.keys),
                                  Place::Sized({kKeysWidth, kLineHeight}), TextRole::Caption);
    keys.bold = true;
    keys.color = style.colours.text;
    keys.wrap = false;
    // The action gets what the keys and one gap leave of the column: with a spacing of 10, 320 -
    // 170 - 10 = 140 units.
    ui.Label(entry, "Action", std::string(line.action),
             Place::Sized({kColumnWidth - kKeysWidth - style.sizes.spacing, kLineHeight}),
             TextRole::Caption)
        .wrap = false;
  }
}

}  // namespace

engine::RectTransform& BuildKeyHelp(Widgets& ui, Parent parent, const Place& place) {
  const float height = kHeadingHeight + kLineHeight * static_cast<float>(LongestSection());
  auto& row = ui.Row(parent, "KeyHelp", place);
  // `place` may ask for more height but never gets less than the longest column: 30 + 13 * 22 =
  // 316 units. The card passes a height of 0 and relies on this.
  row.sizeDelta.y = std::max(row.sizeDelta.y, height);
  for (const KeySection& section : kSections) {
    BuildSection(ui, row, section, height);
  }
  return row;
}

KeyHelpCard* KeyHelpCard::ShowOnce(engine::World& world) {
  if (const auto* store = world.services().Find<engine::KeyValueStore>();
      store != nullptr && store->GetInt(game::GameConfiguration::gameKeyHelpSeenKey) != 0) {
    return nullptr;
  }
  engine::World::BuildScope scope(world);
  engine::Node& canvas = world.CreateNode("KeyHelpCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  auto& card = canvas.AddComponent<KeyHelpCard>();

  Widgets ui(world);
  const UiStyle& style = ui.style();
  auto& panel = ui.Panel(canvas, "pnl_KeyHelp", Place::Centre({0, 0}, kCardSize));
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  auto& column = ui.Column(panel, "Rows", Place::Fill(ui.Padding()));
  ui.Title(column, "txt_Title", "CONTROLS", Place::Sized({0, style.sizes.titleHeight}));
  BuildKeyHelp(ui, column, Place::Sized({0, 0}));
  // The button in the middle, clear of the on-screen controls in either hand's layout.
  auto& buttons = ui.Row(column, "Buttons", Place::Sized({0, style.sizes.button}));
  buttons.GetComponent<engine::HorizontalLayoutGroup>()->childAlignment =
      engine::Alignment::MiddleCenter;
  engine::Button& close = ui.TextButton(buttons, "btn_KeyHelpClose", "GOT IT").button;
  // The capture refers to the component itself, not to this function's local name for it, so it
  // holds after the return for as long as the component lives.
  close.onClick.AddListener(card, [&card] { card.Dismiss(); });
  ui.Label(column, "txt_Hint", "or press Enter (Start on a gamepad)", Place::Sized({0, 24}),
           TextRole::Caption, engine::Alignment::MiddleCenter);
  return &card;
}

// The button and Enter can both land in one frame; the guard makes a second call do nothing once
// the node is being destroyed. Without a store the card still closes, but nothing is remembered
// and ShowOnce builds it again.
void KeyHelpCard::Dismiss() {
  if (node().IsBeingDestroyed()) {
    return;
  }
  if (auto* store = world().services().Find<engine::KeyValueStore>()) {
    store->SetInt(game::GameConfiguration::gameKeyHelpSeenKey, 1);
  }
  world().Destroy(node());
}

void KeyHelpCard::Update() {
  const engine::Input& input = engine::Input::Of(world());
  // Null when there is no first pad; Enter still closes the card then.
  const engine::Gamepad* pad = input.gamepad(0);
  if (input.GetKeyDown(engine::KeyCode::Enter) ||
      (pad != nullptr && pad->GetButtonDown(engine::GamepadButton::Start))) {
    Dismiss();
  }
}

}  // namespace content
