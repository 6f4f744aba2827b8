#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Image;
class TouchControls;
}  // namespace engine

namespace kit {
class InputControl;
class MouseLook;
}  // namespace kit

namespace game {
class GameController;
}

namespace content {

// The level's keys and buttons that are no widget, and what a shown menu asks of the rest of
// the screen.
//
// Pause: the on-screen pause button, Escape or P, or the pad's Start button pause a running
// level and, pressed again (or the pad's B), resume it. While playing, H or the pad's right
// shoulder use a medical kit and B toggles auto-shoot, as their HUD buttons do.
//
// The view starts facing the way of the start point the controller placed the player at.
//
// While any menu or the loading overlay is up, the player's devices are not read (the mouse
// works the menu instead of the view, the pad's A clicks instead of jumping), the pointer is
// free and shown, and the on-screen controls give way; once none is, the pointer is held and
// hidden for the mouse look again. Holding Alt frees the pointer in play too, to click the
// HUD's buttons (the view holds still meanwhile).
class MissionControls : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateInput; }

  engine::Handle<game::GameController> controller;
  engine::Handle<engine::TouchControls> touchControls;
  engine::Handle<engine::Node> touchCanvas;
  engine::Handle<kit::InputControl> playerInput;
  engine::Handle<kit::MouseLook> look;
  engine::Handle<engine::Node> pauseMenu;
  std::vector<engine::Handle<engine::Node>> menus;  // every overlay that takes the screen
  engine::Handle<engine::Image> pauseAutoShootSwitch;

  bool AnyMenuShown() const;
  // A menu is up, or Alt is held: the pointer is free and the view still.
  bool PointerFree() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool PausePressed() const;
  bool ResumePressed() const;
  void ReadShortcuts();
  void FreePointer(bool free);
  void GiveTouchToMenus(bool menus);
  void FaceTheStart();

  bool pointerWasFree_ = true;  // so the first frame sets the pointer either way
  bool menusHadTouch_ = true;
  bool facedTheStart_ = false;
};

}  // namespace content
