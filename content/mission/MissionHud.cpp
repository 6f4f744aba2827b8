/*
 * Builds the mission's interface on three stacked canvases: touch controls at the bottom, the HUD
 * above them and the menus on top. BuildMissionHud makes them in that order, and the helpers store
 * handles to the changing widgets straight in the GameController, which also receives the clicks.
 * The menus, the loading cover, the head-shot marker and the career-only figures start inactive.
 * The canvases and menus are also returned in MissionHudParts for the caller to connect further.
 */
#include "content/mission/MissionHud.h"

#include <string>

#include "content/player/PlayerBuilder.h"
#include "content/promo/PromotionPanels.h"
#include "content/ui/IconSet.h"
#include "content/ui/PadNavigation.h"
#include "content/ui/SpreadCrosshair.h"
#include "content/ui/TouchControlsLayout.h"
#include "content/ui/Widgets.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "game/mission/AutoDisabler.h"
#include "game/mission/ButtonAttention.h"
#include "game/mission/DI_System.h"
#include "game/mission/DamageIndicator.h"
#include "game/mission/GameController.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector4;

// Draw order: the view's marks, then the touch controls, the HUD's own buttons over them (so a
// touch on the medical kit is not a look drag), and the menus over everything.
constexpr int kTouchCanvasOrder = 0;
constexpr int kHudCanvasOrder = 5;
constexpr int kMenuCanvasOrder = 20;

constexpr Vector4 kHeadShotColour{1.0f, 0.8f, 0.15f, 1.0f};
constexpr Vector4 kLoadingColour{0.04f, 0.05f, 0.07f, 1.0f};
constexpr float kHeadShotSeconds = 1.2f;           // shown, before it shrinks away
constexpr float kHudButton = 76.0f;                // side of the medical-kit and auto-shoot buttons
// Also sets how far out the red wedge travels: its edge of the square is 380 / 2 = 190 units from
// the crosshair.
constexpr Vector2 kIndicatorRing{380.0f, 380.0f};  // the damage markers circle the crosshair

engine::Node& MakeCanvas(engine::World& world, const char* name, int order) {
  engine::Node& node = world.CreateNode(name);
  node.AddComponent<engine::Canvas>().sortingOrder = order;
  return node;
}

// Switches the node off with all its children; widgets can still be added and handles taken while
// it is off.
void ShowNothingYet(engine::Node& node) {
  node.SetActive(false);
}

// Upper left: the health bar, the level, grenades, the medical kit and the auto-shoot toggle.
void BuildStatus(Widgets& ui, engine::Node& canvas, game::GameController& controller) {
  // Starts full at 1.0. Only the fill is handed over, since that is the part that changes with
  // health.
  const BarParts health =
      ui.Bar(canvas, "img_HealthBar", 1.0f, Place::TopLeft({16, -18}, {300, 26}));
  controller.img_HealthBar = health.fill;
  // The level is a career's, like its kills.
  controller.txt_LevelNo =
      ui.Label(canvas, "txt_LevelNo", "", Place::TopLeft({18, -48}, {300, 30}), TextRole::Body);
  // Read back through the handle assigned just above. The node is hidden and listed in
  // careerObjects, so it appears only once something activates it for a career mission.
  ShowNothingYet(controller.txt_LevelNo->node());
  controller.careerObjects.emplace_back(&controller.txt_LevelNo->node());
  controller.txt_Grenades =
      ui.Counter(canvas, "Grenades", "grenade", "0", Place::TopLeft({16, -84}, {110, 44})).value;

  // Starts 138 units down, 10 below the grenade counter, which ends at 84 + 44 = 128.
  const IconButtonParts medkit =
      ui.IconButton(canvas, "btn_MedicalKit", "medkit",
                    Place::TopLeft({16, -138}, Vector2(kHudButton)), ButtonRole::Secondary, true);
  controller.btn_MedicalKit = medkit.button;
  controller.txt_MedicalKits =
      ui.Label(medkit.button, "txt_MedicalKits", "0", Place::BottomRight({-4, 2}, {40, 28}),
               TextRole::Counter, engine::Alignment::MiddleRight);
  // Attached but disabled, so the button stays plain until the component is enabled.
  auto& attention = medkit.button.node().AddComponent<game::ButtonAttention>();
  attention.SetEnabled(false);

  // Stands beside the medical kit: 16 + 76 + 12 = 104 units from the left, which leaves a gap of
  // 12.
  const IconButtonParts autoShoot =
      ui.IconButton(canvas, "btn_AutoShoot", "autoshoot_off",
                    Place::TopLeft({16 + kHudButton + 12, -138}, Vector2(kHudButton)),
                    ButtonRole::Secondary, true);
  controller.btn_AutoShoot = autoShoot.button;
  controller.img_AutoShoot = autoShoot.icon;
  // Both pictures are looked up now so that the controller can swap the icon in img_AutoShoot; the
  // button itself starts with the off picture.
  controller.spr_AS_ON = IconSet::Shared().Get("autoshoot_on");
  controller.spr_AS_OFF = IconSet::Shared().Get("autoshoot_off");

  // The kills are a career's; a match shows its score instead.
  const CounterParts kills =
      ui.Counter(canvas, "Enemies", "skull", "0/0", Place::At({0.5f, 1.0f}, {0, -16}, {170, 48}));
  // This counter and a match's score board hang from the same spot at the top centre, so only one
  // of them may be visible at a time. That is why it starts hidden and belongs to careerObjects.
  controller.txt_Enemies = kills.value;
  ShowNothingYet(kills.rect.node());
  controller.careerObjects.emplace_back(&kills.rect.node());
}

// Above the crosshair, shown on each head-shot kill; it shrinks away by itself.
void BuildHeadShotMarker(Widgets& ui, engine::Node& canvas, game::GameController& controller) {
  // Centred 110 units above the crosshair. Star and words take 52 + 200 = 252 of the 270 units,
  // leaving 18 for the gap.
  engine::RectTransform& marker =
      ui.Row(canvas, "obj_HeadShot", Place::Centre({0, 110}, {270, 60}));
  ui.Icon(marker, "Star", "star", Place::Sized({52, 52}));
  engine::Text& label = ui.Title(marker, "Label", "HEADSHOT!", Place::Sized({200, 60}));
  label.color = kHeadShotColour;
  label.alignment = engine::Alignment::MiddleLeft;
  // Sits on the marker it is to switch off, so a kill needs only to activate the node; the time
  // and the shrinking are set here once.
  auto& disabler = marker.node().AddComponent<game::AutoDisabler>();
  disabler.time = kHeadShotSeconds;
  disabler.isHeadshotAnim = true;
  ShowNothingYet(marker.node());
  controller.obj_HeadShot = marker.node();
}

// A marker is a square the size of the ring, turned about its centre, with the red wedge at
// its bottom: at rest it points down, at an attacker behind the player.
engine::Prefab DamageIndicatorPrefab() {
  return engine::Prefab("DamageIndicator", [](engine::Node& root) {
    engine::World& world = root.world();
    // The root has to cover the ring exactly: its centre is then the crosshair, and turning it
    // carries the wedge around the ring.
    root.AddComponent<engine::RectTransform>().StretchToParent();
    // Fully transparent at first, so a new marker does not flash at the bottom before it has been
    // turned towards its attacker.
    root.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    root.AddComponent<game::DamageIndicator>();
    Widgets ui(world);
    // Anchored to the middle of the lower edge. With the root turned by 180 degrees the wedge
    // stands at the top, for an attacker straight ahead.
    ui.Icon(root, "Wedge", "hit_arrow", Place::At({0.5f, 0.0f}, {0, 0}, {120, 120}));
  });
}

void BuildDamageIndicators(Widgets& ui, engine::Node& canvas, const PlayerRig& player) {
  // An invisible square that serves only as the parent of the markers and gives them their size.
  engine::Image& ring =
      ui.Block(canvas, "DamageIndicators", Vector4(0.0f), Place::Centre({0, 0}, kIndicatorRing));
  auto& system = canvas.AddComponent<game::DI_System>();
  system.indicatorTemplate = DamageIndicatorPrefab();
  system.holder = ring.node();
  system.camera = player.cameraComponent;
  // The camera rig stands where the player is and turns with the look, which the body does not.
  system.player = player.cameraRig;
}

// The dim over the whole view and, clear of the notch, a panel in its middle; hidden until
// called.
struct Menu {
  // These are references to widgets that live in the world, so the struct is a convenience while
  // building and owns nothing.
  engine::Node& root;
  engine::RectTransform& content;  // the safe part of the screen, holding the panel
  engine::RectTransform& panel;
  engine::RectTransform& rows;
};
// Lays the menu out from back to front: full-screen root, dim, safe area, panel, then title and
// rows. The rows begin 84 units down, clear of the 60-unit title, and keep 28 on either side, so a
// panel 460 wide offers them 404. The root is returned hidden, and callers go on filling it.
Menu BuildMenu(Widgets& ui, engine::Node& canvas, const char* name, const char* title,
               Vector2 size) {
  engine::Image& root = ui.Block(canvas, name, Vector4(0.0f), Place::Fill());
  ui.Dimmer(root);
  engine::RectTransform& content = ui.SafeRoot(root, "Content");
  engine::RectTransform& panel = ui.Panel(content, "Panel", Place::Centre({0, 0}, size));
  ui.Title(panel, "txt_Title", title, Place::Top(60, ui.Padding()));
  engine::RectTransform& rows =
      ui.Column(panel, "Rows", Place::Fill({28, 28, 84, ui.style().sizes.padding}));
  ShowNothingYet(root.node());
  return {root.node(), content, panel, rows};
}

// A row of buttons side by side in the middle of a menu.
engine::RectTransform& ButtonRow(Widgets& ui, engine::RectTransform& rows, const char* name) {
  engine::RectTransform& row = ui.Row(rows, name, Place::Sized({0, 64}));
  // Gathers the buttons in the middle of the row, which matters when they do not fill its width.
  row.node().GetComponent<engine::HorizontalLayoutGroup>()->childAlignment =
      engine::Alignment::MiddleCenter;
  return row;
}

// The pause menu passes a width of 0 because its buttons stand directly in the column, which sets
// their width; buttons in a ButtonRow need a real one.
engine::Button& MenuButton(Widgets& ui, engine::RectTransform& row, const char* name,
                           const char* text, ButtonRole role, float width) {
  return ui.TextButton(row, name, text, Place::Sized({width, 64}), role, true).button;
}

// Takes a pointer to a GameController method and calls it on each click. The pointer is copied
// into the lambda but the controller is held by reference, so it must be alive when the button is
// pressed.
template <typename Handler>
void Bind(engine::Button& button, game::GameController& controller, Handler handler) {
  button.onClick.AddListener(controller, [&controller, handler] { (controller.*handler)(); });
}

// Besides returning the menu's root, it writes the auto-shoot switch into parts. The promotion
// stands beside the panel, not on it: centred 400 to the right and 256 wide, it begins at 272,
// while the panel ends at 230.
engine::Node& BuildPauseMenu(Widgets& ui, engine::Node& canvas, game::GameController& controller,
                             MissionHudParts& parts) {
  const Menu menu = BuildMenu(ui, canvas, "pnl_Pause", "PAUSED", {460, 372});
  engine::Button& resume =
      MenuButton(ui, menu.rows, "btn_Resume", "RESUME", ButtonRole::Primary, 0);
  engine::Button& replay =
      MenuButton(ui, menu.rows, "btn_Replay", "REPLAY", ButtonRole::Secondary, 0);
  engine::Button& home = MenuButton(ui, menu.rows, "btn_Home", "HOME", ButtonRole::Secondary, 0);
  // The off state given here is only a start: MissionControls::Update sets the switch from the
  // stored setting every frame.
  const ToggleRowParts autoShoot = ui.ToggleRow(menu.rows, "btn_AutoShootRow", "Auto shoot", false);
  Bind(resume, controller, &game::GameController::OnResume);
  Bind(replay, controller, &game::GameController::OnReplay);
  Bind(home, controller, &game::GameController::OnHome);
  Bind(autoShoot.button, controller, &game::GameController::OnAutoShoot);
  parts.pauseAutoShootSwitch = &autoShoot.image;
  menu.root.AddComponent<PadNavigation>().first = resume;
  // Opened at time scale 0, the panel shows one other game, standing still.
  DynamicPromotionPanel(ui, menu.content, "DynamicPromotion",
                        Place::Centre({400.0f, 0.0f}, {256.0f, 160.0f}));
  return menu.root;
}

// A reward figure: what it is for on the left, the cash on the right.
engine::Handle<engine::Text> RewardRow(Widgets& ui, engine::RectTransform& rows, const char* name,
                                       const char* label) {
  // The row gets a prefix so that its node and the figure inside it have different names. Its
  // cells take 300 + 30 + 170 = 500 of the 564 units a panel 620 wide leaves between its margins.
  // Only the handle to the figure is returned.
  engine::RectTransform& row = ui.Row(rows, std::string("Row_") + name, Place::Sized({0, 40}));
  ui.Label(row, "Label", label, Place::Sized({300, 40}), TextRole::Body);
  ui.Icon(row, "Cash", "cash", Place::Sized({30, 30}));
  return ui.Label(row, name, "0 ", Place::Sized({170, 40}), TextRole::Counter,
                  engine::Alignment::MiddleRight);
}

engine::Node& BuildCompleteMenu(Widgets& ui, engine::Node& canvas,
                                game::GameController& controller) {
  const Menu menu = BuildMenu(ui, canvas, "pnl_Complete", "LEVEL COMPLETE", {620, 470});
  controller.txt_TotalKills = RewardRow(ui, menu.rows, "txt_TotalKills", "Kills");
  controller.txt_TotalHeadshot = RewardRow(ui, menu.rows, "txt_TotalHeadshot", "Head shots");
  controller.txt_LvlReward = RewardRow(ui, menu.rows, "txt_LvlReward", "Level reward");
  controller.txt_totalLevelReward = RewardRow(ui, menu.rows, "txt_totalLevelReward", "Total");
  // Must come after the assignment above, since the label is reached through that handle; the
  // colour sets the sum apart from the three figures it follows.
  controller.txt_totalLevelReward->color = ui.style().colours.highlight;

  engine::RectTransform& offer = ButtonRow(ui, menu.rows, "Offer");
  const TextButtonParts doubleReward =
      ui.TextButton(offer, "btn_DoubleReward", "DOUBLE REWARD", Place::Sized({400, 60}),
                    ButtonRole::Primary, true);
  ui.Icon(doubleReward.button, "Video", "video", Place::At({0.0f, 0.5f}, {12, 0}, {40, 40}));
  // Only the button is hidden. Its row stays active and keeps its 64 units, so the buttons below
  // do not move when the offer appears.
  doubleReward.button.node().SetActive(false);
  controller.btn_DoubleReward = doubleReward.button;

  engine::RectTransform& buttons = ButtonRow(ui, menu.rows, "Buttons");
  // Three buttons of 170 take 510 of the 564 units available, which leaves 54 for the gaps.
  engine::Button& home = MenuButton(ui, buttons, "btn_Home", "HOME", ButtonRole::Secondary, 170);
  engine::Button& replay =
      MenuButton(ui, buttons, "btn_Replay", "REPLAY", ButtonRole::Secondary, 170);
  engine::Button& next = MenuButton(ui, buttons, "btn_Next", "NEXT", ButtonRole::Primary, 170);
  Bind(home, controller, &game::GameController::OnHome);
  Bind(replay, controller, &game::GameController::OnReplay);
  Bind(next, controller, &game::GameController::OnNext);
  // The pad starts on NEXT, so confirming straight away goes on to the next level.
  menu.root.AddComponent<PadNavigation>().first = next;
  return menu.root;
}

// Has no way on, only home or another try. Two buttons of 200 fit in the 464 units that a panel
// 520 wide leaves for its rows.
engine::Node& BuildFailMenu(Widgets& ui, engine::Node& canvas, game::GameController& controller) {
  const Menu menu = BuildMenu(ui, canvas, "pnl_Fail", "MISSION FAILED", {520, 244});
  ui.Label(menu.rows, "txt_Reason", "You were killed in action.", Place::Sized({0, 48}),
           TextRole::Body, engine::Alignment::MiddleCenter);
  engine::RectTransform& buttons = ButtonRow(ui, menu.rows, "Buttons");
  engine::Button& home = MenuButton(ui, buttons, "btn_Home", "HOME", ButtonRole::Secondary, 200);
  engine::Button& replay = MenuButton(ui, buttons, "btn_Retry", "REPLAY", ButtonRole::Primary, 200);
  Bind(home, controller, &game::GameController::OnHome);
  Bind(replay, controller, &game::GameController::OnReplay);
  menu.root.AddComponent<PadNavigation>().first = replay;
  return menu.root;
}

// An opaque cover instead of a panel, so the scene change is not seen behind it. It is built after
// the three menus of this canvas and therefore lies over them.
engine::Node& BuildLoading(Widgets& ui, engine::Node& canvas) {
  engine::Image& cover = ui.Block(canvas, "pnl_Loading", kLoadingColour, Place::Fill());
  cover.raycastTarget = true;  // nothing behind it takes a touch while the next scene comes
  ui.Title(cover, "txt_Loading", "LOADING...", Place::Centre({0, 0}, {600, 60}));
  ShowNothingYet(cover.node());
  return cover.node();
}

}  // namespace

// Needs a player rig that is already built, because the crosshair and the damage markers are tied
// to its parts. The pointers it returns refer to nodes owned by the world.
MissionHudParts BuildMissionHud(engine::World& world, game::GameController& controller,
                                const PlayerRig& player) {
  engine::World::BuildScope scope(world);
  MissionHudParts parts;
  Widgets ui(world);

  // The on-screen controls, with their pause button; the fire button is the one auto-shoot
  // hides.
  engine::Node& touchCanvas = MakeCanvas(world, "TouchCanvas", kTouchCanvasOrder);
  parts.touchCanvas = &touchCanvas;
  // Follows the stored choice of hand and asks for the pause button, whose "pause" state
  // MissionControls reads.
  parts.touchControls =
      &BuildTouchControls(touchCanvas, {.leftHanded = StoredLeftHanded(world), .pause = true});
  // The layout may have no fire button; obj_Fire is then left as it was.
  if (engine::TouchButton* fire = parts.touchControls->FindButton("fire")) {
    controller.obj_Fire = fire->node();
  }

  engine::Node& hud = MakeCanvas(world, "HudCanvas", kHudCanvasOrder);
  parts.hudCanvas = &hud;
  // The crosshair, the ring and the head-shot marker go on the canvas itself, because they must
  // stay on the true centre of the view; a notch could shift the centre of the safe area. Only the
  // status widgets at the edges use the safe root.
  SpreadCrosshair::Build(ui, hud, player);
  BuildDamageIndicators(ui, hud, player);
  BuildHeadShotMarker(ui, hud, controller);
  BuildStatus(ui, ui.SafeRoot(hud, "Status").node(), controller);

  engine::Node& menus = MakeCanvas(world, "MenuCanvas", kMenuCanvasOrder);
  parts.menuCanvas = &menus;
  // Passes parts along as well, since the pause menu also fills in its auto-shoot switch there.
  parts.pauseMenu = &BuildPauseMenu(ui, menus, controller, parts);
  parts.completeMenu = &BuildCompleteMenu(ui, menus, controller);
  parts.failMenu = &BuildFailMenu(ui, menus, controller);
  parts.loading = &BuildLoading(ui, menus);
  // The controller gets the same nodes as the caller, so both act on one set of menus.
  controller.pauseMenu = parts.pauseMenu;
  controller.completeMenu = parts.completeMenu;
  controller.failMenu = parts.failMenu;
  controller.loading = parts.loading;
  return parts;
}

}  // namespace content
