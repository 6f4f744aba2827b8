/*
 * Decides once per update which PadNavigation is switched on, then handles the back buttons.
 * Focused picks the popup's navigation or the active screen's, and Update switches the popup's and
 * the screens' navigations to match. GoBack follows the same precedence, popup before screen, so a
 * press meant for the popup does not reach the screen behind it.
 */
#include "content/menu/MenuFocus.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "game/menu/UIMain.h"
#include "game/menu/UIPopup.h"
#include "game/state/GameConfiguration.h"

namespace content {
namespace {

// Calls SetEnabled only on a change, so a navigation that keeps its state is not switched anew at
// each update.
void Switch(PadNavigation* navigation, bool enabled) {
  if (navigation != nullptr && navigation->enabled() != enabled) {
    navigation->SetEnabled(enabled);
  }
}

bool BackPressed(const engine::Input& input) {
  const engine::Gamepad* pad = input.gamepad(0);
  return input.GetKeyDown(engine::KeyCode::Escape) ||
         (pad != nullptr && pad->GetButtonDown(engine::GamepadButton::B));
}

}  // namespace

bool MenuFocus::PopupIsUp() const {
  const game::UIManager* menus = manager.Get();
  const game::UIPopup* popup = menus != nullptr ? menus->popup.Get() : nullptr;
  return popup != nullptr && popup->targetScale == 1.0f;
}

PadNavigation* MenuFocus::Focused() const {
  if (PopupIsUp()) {
    return popupNavigation.Get();
  }
  const game::UIScreen* screen = manager ? manager->GetActiveScreen() : nullptr;
  // A screen fading out has no focus: its buttons are on their way off.
  if (screen == nullptr || !screen->visibility) {
    // With nothing focused, Update switches off the popup's navigation and those of the screens.
    return nullptr;
  }
  return screen->GetComponent<PadNavigation>();
}

void MenuFocus::Update() {
  game::UIManager* menus = manager.Get();
  if (menus == nullptr) {
    return;
  }
  PadNavigation* focused = Focused();
  Switch(popupNavigation.Get(), focused != nullptr && focused == popupNavigation.Get());
  for (const auto& [type, screen] : menus->screenRefs) {
    if (game::UIScreen* live = screen.Get()) {
      PadNavigation* navigation = live->GetComponent<PadNavigation>();
      Switch(navigation, navigation != nullptr && navigation == focused);
    }
  }
  if (BackPressed(engine::Input::Of(world()))) {
    GoBack();
  }
}

// Dereferences manager without a check of its own, relying on Update having returned early when
// there is none.
void MenuFocus::GoBack() const {
  if (PopupIsUp()) {
    // A loading popup is closed by the code that raised it.
    const game::UIPopup& popup = *manager->popup;
    if (popup.buttons && popup.buttons->activeSelf()) {
      game::GameConfiguration::PlayButtonSound();
      manager->DismissPopup();
    }
    // Returns even when the popup has no active buttons, so the press is swallowed.
    return;
  }
  const game::UIScreen* screen = manager->GetActiveScreen();
  if (screen != nullptr && screen->screenID == game::UIScreenType::Loading) {
    return;
  }
  if (game::UIMain* menu = game::UIMain::Find()) {
    menu->OnExit();
  }
}

}  // namespace content
