/*
 * Builds a plain screen showing the weapon note and a Next button. OnNext chooses the route when
 * it is pressed, not when the screen is built: team deathmatch goes on to the line-up, and other
 * modes go straight to loading.
 */
#include "content/menu/WeaponSelectionScreen.h"

#include "content/menu/LoadingScreen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/TDMTeams.h"

namespace content {
namespace {

void OnNext() {
  game::GameConfiguration::PlayButtonSound();
  if (!game::GameConfiguration::isTDMMode()) {
    GoToLoadingAndLoad();
    return;
  }
  // The screen is opened before Init, so the line-up starts on a screen already being shown.
  game::UIManager::Instance()->GoToScreen(game::UIScreenType::TDMTeams);
  // Without a TDMTeams component the screen still opens, but no line-up begins.
  if (auto* lineUp = engine::World::Current().FindComponent<game::TDMTeams>(true)) {
    lineUp->Init();
  }
}

}  // namespace

void BuildWeaponSelectionScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  auto& panel = ui.Panel(area, "pnl_Weapon", Place::Centre({0, 40}, {620, 240}));
  ui.Icon(panel, "img_Weapon", "weapon_rifle", Place::Top(110, {0, 0, 24, 0}));
  ui.Label(panel, "txt_WeaponNote", "You go in with your equipped weapon.",
           Place::Centre({0, -50}, {560, 44}), TextRole::Body, engine::Alignment::MiddleCenter);
  ui.Label(panel, "txt_StoreSoon", "The weapon store is coming soon.",
           Place::Centre({0, -90}, {560, 36}), TextRole::Caption, engine::Alignment::MiddleCenter);
  const TextButtonParts next =
      ui.TextButton(area, "btn_Next", "Next", Place::BottomRight({-40, 40}, {240, 76}));
  // OnNext captures nothing and looks up the mode, the manager and the line-up afresh at each
  // press.
  next.button.onClick.AddListener(context.screen, OnNext);
  context.navigation.first = next.button;
}

}  // namespace content
