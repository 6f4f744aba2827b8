#include "game/menu/UIManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/menu/UIDrawer.h"
#include "game/menu/UIPopup.h"

namespace game {

void UIManager::Awake() {
  Init();
}

void UIManager::Init() {
  historyStack = {};
  screenRefs.clear();
  for (UIScreenType type : kAllUIScreenTypes) {
    screenRefs[type] = {};
  }
  popup.Reset();
  activeScreen.Reset();

  // Registration: screens and the first popup among the direct children only.
  if (node().ChildCount() >= 2) {
    for (size_t index = 0; index < node().ChildCount(); ++index) {
      engine::Node& child = node().Child(index);
      if (UIScreen* screen = child.GetComponent<UIScreen>()) {
        screenRefs[screen->screenID] = screen;
      } else if (UIPopup* found = child.GetComponent<UIPopup>(); found != nullptr && !popup) {
        popup = found;
      }
    }
    for (UIScreenType type : kAllUIScreenTypes) {
      UIScreen* screen = ScreenFor(type);
      if (screen != nullptr && screen->visibility) {
        activeScreen = screen;
        break;
      }
    }
  }

  // A pointer locked during a level is free in the menus.
  engine::Input& input = engine::Input::Of(world());
  input.SetCursorLockMode(engine::CursorLockMode::None);
  input.SetCursorVisible(true);
}

UIScreen* UIManager::ScreenFor(UIScreenType type) const {
  const auto found = screenRefs.find(type);
  return found == screenRefs.end() ? nullptr : found->second.Get();
}

void UIManager::GoToScreen(UIScreenType type) {
  UIScreen* active = activeScreen.Get();
  if (active == nullptr) {
    ShowScreen(type);
    return;
  }
  // Going to the active screen again pushes it only onto an empty history.
  if (historyStack.empty() || active->screenID != type) {
    historyStack.push(active->screenID);
  }
  active->Hide([this, type] { ShowScreen(type); });
}

void UIManager::GoBack() {
  if (historyStack.empty()) {
    return;
  }
  UIScreen* active = activeScreen.Get();
  if (active == nullptr) {
    // Only after HideScreen: nothing to fade out, so the screen below comes back at once.
    const UIScreenType previous = historyStack.top();
    historyStack.pop();
    ShowScreen(previous);
    return;
  }
  // The pop waits for the fade-out; a second GoBack meanwhile replaces this action.
  active->Hide([this] {
    if (historyStack.empty()) {
      return;
    }
    const UIScreenType previous = historyStack.top();
    historyStack.pop();
    ShowScreen(previous);
  });
}

void UIManager::ShowScreen(UIScreenType type) {
  UIScreen* screen = ScreenFor(type);
  if (screen == nullptr) {
    engine::Log::Info("{} screen is missing from the UI Root", ScreenTypeName(type));
    return;
  }
  screen->Show();
  activeScreen = screen;
}

void UIManager::HideScreen(UIScreenType type) {
  UIScreen* screen = ScreenFor(type);
  if (screen == nullptr) {
    return;
  }
  screen->Hide();
  activeScreen.Reset();
}

void UIManager::ShowPopup(UIPopupType type, const std::string& title,
                          const std::string& description, const PopupButtonParams& buttonparams) {
  if (engine::Node* dim = fader.Get()) {
    dim->SetActive(true);
  }
  if (UIPopup* shown = popup.Get()) {
    shown->Show(type, title, description, buttonparams);
  }
}

void UIManager::DismissPopup() {
  if (engine::Node* dim = fader.Get()) {
    dim->SetActive(false);
  }
  if (UIPopup* shown = popup.Get()) {
    shown->Dismiss();
  }
}

void UIManager::OpenDrawer() {
  for (UIDrawer* drawer : world().FindComponents<UIDrawer>()) {
    drawer->Show();
  }
}

void UIManager::DismissDrawer() {
  for (UIDrawer* drawer : world().FindComponents<UIDrawer>()) {
    drawer->Dismiss();
  }
}

}  // namespace game
