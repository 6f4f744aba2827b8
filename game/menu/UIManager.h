#pragma once

#include <map>
#include <stack>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/menu/UIPopupType.h"
#include "game/menu/UIScreen.h"
#include "game/menu/UIScreenType.h"
#include "game/state/Singleton.h"

namespace game {

class UIPopup;

// The main menu's screen manager on the UI Root: registers the screens and the popup among the
// root's direct children, shows one screen at a time with a cross-fade (the old screen fades
// out completely, then the new one fades in), keeps the back history, and raises the one modal
// popup. Each load of the main-menu scene has its own manager, found on first access: it is
// not kept across loads.
class UIManager : public Singleton<UIManager> {
 public:
  std::map<UIScreenType, engine::Handle<UIScreen>> screenRefs;
  engine::Handle<UIPopup> popup;
  engine::Handle<UIScreen> activeScreen;
  std::stack<UIScreenType> historyStack;
  engine::Handle<engine::Node> fader;  // the dim behind the popup; set by the scene

  void Init();
  void GoToScreen(UIScreenType type);
  void GoBack();
  void ShowScreen(UIScreenType type);
  void HideScreen(UIScreenType type);
  UIScreen* GetActiveScreen() const { return activeScreen.Get(); }

  void ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                 const PopupButtonParams& buttonparams = {});
  void DismissPopup();

  // For the drawer's buttons: open or close the scene's side drawers.
  void OpenDrawer();
  void DismissDrawer();

 protected:
  // The manager's own start-up, in place of the single-instance base's: it stays in its scene.
  void Awake() override;

 private:
  UIScreen* ScreenFor(UIScreenType type) const;
};

}  // namespace game
