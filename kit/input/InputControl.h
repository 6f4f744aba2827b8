#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "kit/input/VirtualControls.h"

namespace engine {
class Input;
}

namespace kit {

// The player's input state for this frame, one place for every device: the on-screen
// controls (virtualControls, filled by the touch widgets), the keyboard and mouse, and the
// first gamepad. It is gathered in the frame's input step, so everything that runs in the
// frame sees the same values whatever order the components update in.
//
// Look input is in degrees at sensitivity 1; MouseLook scales it by the stored sensitivity,
// so mouse, touch and gamepad follow the one setting.
class InputControl : public engine::Component {
 public:
  // Degrees of look per unit of each device at sensitivity 1.
  static constexpr float kMouseDegreesPerAxisUnit = 1.5f;  // "Mouse X" is 0.1 per pixel
  static constexpr float kTouchDegreesPerPixel = 0.12f;
  static constexpr float kGamepadDegreesPerSecond = 160.0f;  // full stick deflection

  VirtualControls virtualControls;
  bool readDevices = true;  // false in tests and replays that drive virtualControls alone

  // Merged state, valid from the frame's input step on.
  float moveX = 0.0f;  // [-1, 1], right positive
  float moveY = 0.0f;  // [-1, 1], forward positive
  float lookX = 0.0f;  // degrees this frame at sensitivity 1, right positive
  float lookY = 0.0f;  // degrees this frame at sensitivity 1, up positive
  bool fireHold = false;
  bool zoomHold = false;  // aiming
  bool sprintHold = false;
  bool grenadeHold = false;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool toggleCameraHold = false;
  bool jumpPress = false;
  bool crouchPress = false;
  bool pronePress = false;
  bool reloadPress = false;
  bool meleePress = false;
  bool usePress = false;
  bool toggleCameraPress = false;
  int selectWeapon = 0;  // 1-based weapon number chosen this frame, 0 for none
  int cycleWeapon = 0;   // +1 for the next carried weapon this frame (gamepad, touch), else 0

  // Auto-fire holds or releases the trigger for the rest of this frame.
  void OverrideFire(bool held) { fireHold = held; }

  // Re-reads every source now (the input step does this each frame).
  void Gather();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Clear();
  void AddVirtualControls();
  void AddKeyboardAndMouse(const engine::Input& input);
  void AddGamepad(const engine::Input& input);
  void ClampMovement();

  engine::PhaseHookId hook_ = 0;
};

}  // namespace kit
