/*
 * Turns keys, pad buttons and the on-screen pause button into calls on the GameController, and
 * decides each frame whether the menus or the player own the pointer, the devices and the touch
 * controls. Update handles input first and ownership last, so a menu that a call has just shown
 * already counts in the same frame. Ownership is applied only when it changes, by comparing it
 * with the two remembered flags that Start sets first.
 */
#include "content/mission/MissionControls.h"

#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchControls.h"
#include "game/mission/GameController.h"
#include "game/state/GameConfiguration.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"

namespace content {
namespace {

// An empty handle counts as not shown. The check covers the parents too, so a menu under a hidden
// canvas does not hold the pointer.
bool Shown(const engine::Handle<engine::Node>& node) {
  const engine::Node* shown = node.Get();
  return shown != nullptr && shown->activeInHierarchy();
}

const engine::Gamepad* Pad(const engine::Input& input) {
  return input.gamepad(0);
}

}  // namespace

bool MissionControls::AnyMenuShown() const {
  for (const engine::Handle<engine::Node>& menu : menus) {
    if (Shown(menu)) {
      return true;
    }
  }
  return false;
}

bool MissionControls::PointerFree() const {
  const engine::Input& input = engine::Input::Of(world());
  return AnyMenuShown() || input.GetKey(engine::KeyCode::LeftAlt) ||
         input.GetKey(engine::KeyCode::RightAlt);
}

// Applies both states whatever they are, because Update acts only on a change from the remembered
// one.
void MissionControls::Start() {
  FreePointer(PointerFree());
  GiveTouchToMenus(AnyMenuShown());
}

void MissionControls::Update() {
  game::GameController* level = controller.Get();
  if (level == nullptr) {
    return;
  }
  // 0. Every start step has run by the first frame: the controller has placed the player.
  if (!facedTheStart_) {
    FaceTheStart();
  }
  // 1. Pausing and resuming; a level that is over has its own menus.
  if (Shown(pauseMenu)) {
    // Pausing and resuming share Escape, P and Start. Reading just one of them in a frame,
    // depending on the pause menu, keeps a single press from doing both.
    if (ResumePressed()) {
      level->OnResume();
    }
  } else if (!AnyMenuShown() && !level->IsLevelOver()) {
    if (PausePressed()) {
      level->OnPause();
    } else {
      ReadShortcuts();
    }
  }
  // 2. The pause menu's switch follows the setting, whichever button changed it.
  if (engine::Image* face = pauseAutoShootSwitch.Get()) {
    Widgets::ShowSwitch(*face, game::GameConfiguration::GetGameIntegerGameValue(
                                   game::GameConfiguration::gameAutoShootKey) != 0);
  }
  // 3. The pointer and the touches to whoever has them.
  if (const bool free = PointerFree(); free != pointerWasFree_) {
    FreePointer(free);
  }
  // Compared apart from the pointer because Alt frees the pointer without a menu, and the touch
  // controls then stay on screen.
  if (const bool menusNow = AnyMenuShown(); menusNow != menusHadTouch_) {
    GiveTouchToMenus(menusNow);
  }
}

// The on-screen button was gathered in the last frame's interface step.
bool MissionControls::PausePressed() const {
  const engine::Input& input = engine::Input::Of(world());
  const engine::Gamepad* pad = Pad(input);
  const engine::TouchControls* touch = touchControls.Get();
  // A press gathered in frame 41 is accepted in frame 42 only. Without the frame test, a state
  // left over from before the touch canvas was hidden could pause the level again.
  const bool touched = touch != nullptr &&
                       touch->stateFrame() + 1 == world().clock().frameCount() &&
                       touch->state().Pressed("pause");
  return touched || input.GetKeyDown(engine::KeyCode::Escape) ||
         input.GetKeyDown(engine::KeyCode::P) ||
         (pad != nullptr && pad->GetButtonDown(engine::GamepadButton::Start));
}

bool MissionControls::ResumePressed() const {
  const engine::Input& input = engine::Input::Of(world());
  const engine::Gamepad* pad = Pad(input);
  return input.GetKeyDown(engine::KeyCode::Escape) || input.GetKeyDown(engine::KeyCode::P) ||
         (pad != nullptr && (pad->GetButtonDown(engine::GamepadButton::Start) ||
                             pad->GetButtonDown(engine::GamepadButton::B)));
}

// Uses the controller without a check, so it may be called only after Update has found it present.
void MissionControls::ReadShortcuts() {
  const engine::Input& input = engine::Input::Of(world());
  const engine::Gamepad* pad = Pad(input);
  if (input.GetKeyDown(engine::KeyCode::H) ||
      (pad != nullptr && pad->GetButtonDown(engine::GamepadButton::RightShoulder))) {
    controller->OnMedicalKit();
  }
  if (input.GetKeyDown(engine::KeyCode::B)) {
    controller->OnAutoShoot();
  }
}

// Marked as done before the handles are tested, so it is tried once even if one is empty. Only the
// heading is taken, the turn about the vertical axis, which MouseLook keeps in rotationX.
void MissionControls::FaceTheStart() {
  facedTheStart_ = true;
  const engine::Node* start = controller->currentLevelStartPosition.Get();
  if (kit::MouseLook* view = look.Get(); view != nullptr && start != nullptr) {
    view->rotationX = engine::EulerAngles(start->transform().rotation()).y;
  }
}

// Keeps the cursor's lock, its visibility and the player's device reading in step: a free pointer
// means the player's input is not read.
void MissionControls::FreePointer(bool free) {
  pointerWasFree_ = free;
  engine::Input& input = engine::Input::Of(world());
  input.SetCursorLockMode(free ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
  input.SetCursorVisible(free);
  if (kit::InputControl* player = playerInput.Get()) {
    player->readDevices = !free;
  }
}

void MissionControls::GiveTouchToMenus(bool menusHaveIt) {
  menusHadTouch_ = menusHaveIt;
  if (engine::Node* canvas = touchCanvas.Get()) {
    canvas->SetActive(!menusHaveIt);
  }
}

}  // namespace content
