/*
 * Builds the touch controls as a tree of nodes under a canvas, from one constant table of buttons.
 * The root holds the look area, the stick area and then a disc with an icon for each row, and the
 * look area and stick are handed to the TouchControls component that is returned. Left-handed
 * layout swaps the halves and mirrors the buttons, while the table itself stays right-handed. The
 * table also carries each button's input binding, which callers read through TouchButtons.
 */
#include "content/ui/TouchControlsLayout.h"

#include <string>
#include <string_view>

#include "content/ui/IconSet.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GameConfiguration.h"
#include "kit/player/StoredSettings.h"

namespace content {
namespace {

using engine::Vector2;

engine::RectTransform& MakeRect(engine::Node& parent, std::string name) {
  engine::Node& node = parent.world().CreateNode(std::move(name), &parent);
  return node.AddComponent<engine::RectTransform>();
}

using Controls = kit::VirtualControls;
using Mode = engine::TouchButton::Mode;

// The flag is a pointer to a member, so the table names a field without needing a VirtualControls
// object; the other binding stays null.
constexpr TouchBinding WhileHeld(bool Controls::*flag) {
  return {.whileHeld = flag};
}
constexpr TouchBinding OnPress(bool Controls::*flag) {
  return {.onPress = flag};
}

// One button a row, which one field a line would hide. Fire also turns the view, so the thumb
// that shoots can aim.
// clang-format off
constexpr TouchButtonSpec kButtons[] = {
    {"fire",    "crosshair",     {1, 0}, {-150, 170}, 150, Mode::Hold,   true,  WhileHeld(&Controls::fireHeld)},
    {"aim",     "crosshair",     {1, 0}, {-300, 110},  96, Mode::Toggle, false, WhileHeld(&Controls::aimHeld)},
    {"jump",    "jump",          {1, 0}, { -80, 330},  96, Mode::Hold,   false, OnPress(&Controls::jumpPressed)},
    {"crouch",  "crouch",        {1, 0}, { -80,  60},  80, Mode::Hold,   false, OnPress(&Controls::crouchPressed)},
    {"reload",  "reload",        {1, 0}, {-300, 240},  80, Mode::Hold,   false, OnPress(&Controls::reloadPressed)},
    {"melee",   "melee",         {1, 0}, {-420, 170},  80, Mode::Hold,   false, OnPress(&Controls::meleePressed)},
    {"grenade", "grenade",       {1, 0}, {-200, 330},  80, Mode::Hold,   false, WhileHeld(&Controls::grenadeHeld)},
    // The next carried weapon, as the gamepad's switch does.
    {"switch",  "weapon_pistol", {1, 1}, {-250, -60},  80, Mode::Hold,   false, OnPress(&Controls::nextWeaponPressed)},
    {"pause",   "pause",         {1, 1}, { -70, -60},  72, Mode::Hold,   false, {}},
};
// clang-format on

}  // namespace

bool StoredLeftHanded(engine::World& world) {
  // A stored value other than 1 counts as right-handed, as does a world without a store.
  const engine::KeyValueStore* store = kit::StoreOf(world);
  return store != nullptr && store->GetInt(game::GameConfiguration::gameLeftHandedKey) == 1;
}

std::span<const TouchButtonSpec> TouchButtons() {
  // The span views a constant with static storage, so it stays valid for the whole run.
  return kButtons;
}

engine::TouchControls& BuildTouchControls(engine::Node& canvasNode,
                                          const TouchControlsOptions& options) {
  const bool leftHanded = options.leftHanded;
  const IconSet& icons = IconSet::Shared();
  // Flips the anchor about the screen's middle and negates x, leaving y alone: fire at {1, 0} with
  // {-150, 170} becomes {0, 0} with {150, 170}.
  const auto mirror = [leftHanded](Vector2 anchor, Vector2 position) {
    return leftHanded
               ? std::pair{Vector2(1.0f - anchor.x, anchor.y), Vector2(-position.x, position.y)}
               : std::pair{anchor, position};
  };
  engine::RectTransform& root = MakeRect(canvasNode, "TouchControls");
  root.StretchToParent();
  // Thumbs cannot reach under a notch or round a screen's corner.
  root.node().AddComponent<engine::SafeArea>();
  auto& controls = root.node().AddComponent<engine::TouchControls>();
  controls.leftHanded = leftHanded;

  // Look area first, so everything else lies over it.
  engine::RectTransform& look = MakeRect(root.node(), "LookArea");
  look.anchorMin = {leftHanded ? 0.0f : 0.5f, 0.0f};
  look.anchorMax = {leftHanded ? 0.5f : 1.0f, 1.0f};
  // With no extra size the rectangle is exactly the half of the parent between its anchors.
  look.sizeDelta = Vector2(0.0f);
  // Alpha 0 keeps the image invisible; it is there for touches to land on.
  look.node().AddComponent<engine::Image>().color = {1, 1, 1, 0};
  controls.lookArea = look.node().AddComponent<engine::TouchLookArea>();

  engine::RectTransform& stickArea = MakeRect(root.node(), "StickArea");
  stickArea.anchorMin = {leftHanded ? 0.5f : 0.0f, 0.0f};
  // The stick's area stops at three quarters of the height, leaving the top quarter of its side
  // out of it.
  stickArea.anchorMax = {leftHanded ? 1.0f : 0.5f, 0.75f};
  stickArea.sizeDelta = Vector2(0.0f);
  stickArea.node().AddComponent<engine::Image>().color = {1, 1, 1, 0};
  auto& stick = stickArea.node().AddComponent<engine::TouchStick>();
  engine::RectTransform& base = MakeRect(stickArea.node(), "Base");
  base.sizeDelta = {220, 220};
  // The ring sits toward the outer edge and below, so the x offset changes sign with the hand.
  base.anchoredPosition = {leftHanded ? 160.0f : -160.0f, -100.0f};
  auto& ring = base.node().AddComponent<engine::Image>();
  ring.sprite = icons.Get("ring");
  ring.color = {1, 1, 1, 0.6f};
  // The ring and the knob are only pictures: touches must pass through them to the stick's area
  // behind.
  ring.raycastTarget = false;
  engine::RectTransform& knob = MakeRect(base.node(), "Knob");
  knob.sizeDelta = {96, 96};
  auto& thumb = knob.node().AddComponent<engine::Image>();
  thumb.sprite = icons.Get("circle");
  thumb.color = {1, 1, 1, 0.7f};
  thumb.raycastTarget = false;
  stick.base = base;
  stick.knob = knob;
  controls.stick = stick;

  for (const TouchButtonSpec& layout : kButtons) {
    // Wrapping the action in a string_view compares the text; two plain char pointers would
    // compare addresses.
    if (!options.pause && std::string_view(layout.action) == "pause") {
      continue;
    }
    const auto [anchor, position] = mirror(layout.anchor, layout.position);
    engine::RectTransform& rect = MakeRect(root.node(), std::string("Button_") + layout.action);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = Vector2(layout.size);
    auto& disc = rect.node().AddComponent<engine::Image>();
    disc.sprite = icons.Get("circle");
    disc.color = {0.1f, 0.1f, 0.12f, 0.45f};
    // The row's binding is not copied to the button, so whoever applies it must match rows to
    // buttons by action.
    auto& button = rect.node().AddComponent<engine::TouchButton>();
    button.action = layout.action;
    button.mode = layout.mode;
    button.turnsView = layout.turnsView;
    engine::RectTransform& iconRect = MakeRect(rect.node(), "Icon");
    // A fifth of the size on each side leaves the icon 60% of the disc: 90 of fire's 150.
    iconRect.StretchToParent(
        {layout.size * 0.2f, layout.size * 0.2f, layout.size * 0.2f, layout.size * 0.2f});
    auto& icon = iconRect.node().AddComponent<engine::Image>();
    icon.sprite = icons.Get(layout.icon);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
  }
  return controls;
}

}  // namespace content
