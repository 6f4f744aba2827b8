#pragma once

#include "content/ui/PadNavigation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/menu/UIManager.h"
#include "kit/UpdateOrder.h"

namespace content {

// Gives the keyboard and the gamepad one place in the menu at a time: the popup while it is up,
// otherwise the shown screen, each working its buttons through its own PadNavigation (the
// others switched off, so hidden screens' buttons are never reached). Escape, the device's back
// button (delivered as Escape) and the pad's B close a popup that has buttons, do nothing while
// a level loads, and otherwise act as the main menu's Exit: back, or on the main menu its
// confirmation.
class MenuFocus : public engine::Component {
 public:
  engine::Handle<game::UIManager> manager;
  engine::Handle<PadNavigation> popupNavigation;

  int UpdateOrder() const override { return kit::kUpdateHud - 1; }

 protected:
  void Update() override;

 private:
  bool PopupIsUp() const;
  PadNavigation* Focused() const;
  void GoBack() const;
};

}  // namespace content
