#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "kit/input/VirtualControls.h"

namespace engine {
class Input;
}

namespace kit {

// The kind of device that last turned the look.
enum class LookDevice { None, Touch, Mouse, Gamepad };

// The player's input state for this frame, one place for every device: the on-screen
// controls (virtualControls, filled by the touch widgets), the keyboard and mouse, and the
// first gamepad. It is gathered in the frame's input step, so everything that runs in the
// frame sees the same values whatever order the components update in.
//
// Look input is in degrees at sensitivity 1; MouseLook scales it by the stored sensitivity,
// so mouse, touch and gamepad follow the one setting.
class InputControl : public engine::Component {
 public:
  // Degrees of look per unit of each device at sensitivity 1, the settings slider's middle.
  //
  // Mouse: 0.1 degrees per pixel ("Mouse X" is 0.1 per pixel), the usual default of desktop
  // shooters: a 1800-pixel sweep is a half turn, and a pixel moves the aim of a figure 30 m
  // away by 5 cm, fine enough for a head.
  static constexpr float kMouseDegreesPerAxisUnit = 1.0f;
  // Touch: 0.15 degrees per window pixel. A swipe across the look half of a phone held
  // sideways (about 1100 pixels on a 1080p phone) turns about 165 degrees, near the half turn
  // players expect from one swipe, and 2 cm of thumb travel (some 300 pixels) about 45.
  static constexpr float kTouchDegreesPerPixel = 0.15f;
  // Gamepad, at full deflection: 180 degrees a second across, a half turn in a second as in
  // console shooters, and 120 up and down, where the view needs less range and more care.
  static constexpr float kGamepadYawDegreesPerSecond = 180.0f;
  static constexpr float kGamepadPitchDegreesPerSecond = 120.0f;
  // The stick's deflection past the dead zone is raised to this power (its direction kept):
  // small deflections turn slowly enough to aim, a full one still turns at full rate.
  static constexpr float kGamepadLookExponent = 2.0f;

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
  // The device that last turned the look; it stays until another one does.
  LookDevice lookDevice = LookDevice::None;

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

// The right stick's deflection (dead zone applied, length at most 1) shaped for looking: the
// length raised to kGamepadLookExponent, the direction kept.
engine::Vector2 GamepadLookCurve(engine::Vector2 stick);

}  // namespace kit
