/*
 * Merges touch, keyboard, mouse and gamepad into one set of fields in the frame's input phase.
 * Gather clears the fields, lets the sources add to them in turn, and clamps movement last. Axes
 * are summed and buttons are ORed, so devices can be used together; for the look device and the
 * weapon number, a later source overrides an earlier one. Touch drags and presses are used up as
 * they are read, so a second Gather in the same frame no longer finds them.
 */
#include "kit/input/InputControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"

namespace kit {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

constexpr KeyCode kWeaponKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                   KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                   KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};

}  // namespace

// Scales the stick by curved / deflection, which changes its length alone. With exponent 2, (0.3,
// 0.4) has length 0.5, is curved to 0.25 and comes out as (0.15, 0.2). A centred stick returns
// early because the division would be by zero, and an input longer than 1 comes out at length 1.
engine::Vector2 GamepadLookCurve(engine::Vector2 stick) {
  const float deflection = glm::length(stick);
  if (deflection <= 0.0f) {
    return stick;
  }
  const float curved = std::pow(std::min(deflection, 1.0f), InputControl::kGamepadLookExponent);
  return stick * (curved / deflection);
}

void InputControl::OnEnable() {
  // The engine's input state registers its own input step first, so ours reads this frame's.
  engine::Input::Of(world());
  hook_ = world().AddPhaseHook(engine::FramePhase::Input, [this] { Gather(); });
}

void InputControl::OnDisable() {
  world().RemovePhaseHook(hook_);
  hook_ = 0;
  // With the hook gone nothing resets the fields, so a trigger held at this moment would stay held
  // for whoever reads it.
  Clear();
}

void InputControl::Gather() {
  Clear();
  AddVirtualControls();
  if (readDevices) {
    const engine::Input& input = engine::Input::Of(world());
    AddKeyboardAndMouse(input);
    AddGamepad(input);
  }
  ClampMovement();
}

// Leaves lookDevice alone, since it has to outlast the frame, and virtualControls too, since
// AddVirtualControls has yet to read them.
void InputControl::Clear() {
  moveX = moveY = lookX = lookY = 0.0f;
  fireHold = zoomHold = sprintHold = grenadeHold = false;
  leanLeftHold = leanRightHold = toggleCameraHold = false;
  jumpPress = crouchPress = pronePress = reloadPress = false;
  meleePress = usePress = toggleCameraPress = false;
  selectWeapon = 0;
  cycleWeapon = 0;
}

void InputControl::AddVirtualControls() {
  VirtualControls& touch = virtualControls;
  moveX += touch.move.x;
  moveY += touch.move.y;
  // A drag is already a distance, so no frame time comes in: 100 pixels add 15 degrees.
  lookX += touch.lookPixels.x * kTouchDegreesPerPixel;
  lookY += touch.lookPixels.y * kTouchDegreesPerPixel;
  if (touch.lookPixels.x != 0.0f || touch.lookPixels.y != 0.0f) {
    lookDevice = LookDevice::Touch;
  }
  fireHold |= touch.fireHeld;
  zoomHold |= touch.aimHeld;
  sprintHold |= touch.sprintHeld;
  grenadeHold |= touch.grenadeHeld;
  leanLeftHold |= touch.leanLeftHeld;
  leanRightHold |= touch.leanRightHeld;
  toggleCameraHold |= touch.cameraToggleHeld;
  jumpPress |= touch.jumpPressed;
  crouchPress |= touch.crouchPressed;
  pronePress |= touch.pronePressed;
  reloadPress |= touch.reloadPressed;
  meleePress |= touch.meleePressed;
  usePress |= touch.usePressed;
  toggleCameraPress |= touch.cameraTogglePressed;
  // Zero means no choice and must not be copied over one.
  if (touch.weaponNumber > 0) {
    selectWeapon = touch.weaponNumber;
  }
  if (touch.nextWeaponPressed) {
    cycleWeapon = 1;
  }

  // The drag and the edges belong to the frame that read them.
  touch.lookPixels = {0.0f, 0.0f};
  touch.jumpPressed = touch.crouchPressed = touch.pronePressed = false;
  touch.reloadPressed = touch.meleePressed = touch.usePressed = false;
  touch.cameraTogglePressed = false;
  touch.weaponNumber = 0;
  touch.nextWeaponPressed = false;
}

void InputControl::AddKeyboardAndMouse(const engine::Input& input) {
  // "Horizontal" and "Vertical" already hold the first gamepad's left stick.
  moveX += input.GetAxis("Horizontal");
  moveY += input.GetAxis("Vertical");
  const float mouseX = input.GetAxis("Mouse X");
  const float mouseY = input.GetAxis("Mouse Y");
  lookX += mouseX * kMouseDegreesPerAxisUnit;
  lookY += mouseY * kMouseDegreesPerAxisUnit;
  // A still mouse leaves the earlier device in place. When several move in one frame the last one
  // read wins: mouse over touch, gamepad over both.
  if (mouseX != 0.0f || mouseY != 0.0f) {
    lookDevice = LookDevice::Mouse;
  }

  // ORed, not assigned: an idle mouse or keyboard would otherwise release what touch is holding.
  fireHold |= input.GetMouseButton(engine::MouseButton::Left);
  zoomHold |= input.GetMouseButton(engine::MouseButton::Right);
  sprintHold |= input.GetKey(KeyCode::LeftShift);
  grenadeHold |= input.GetKey(KeyCode::G);
  leanLeftHold |= input.GetKey(KeyCode::Q);
  leanRightHold |= input.GetKey(KeyCode::E);
  toggleCameraHold |= input.GetKey(KeyCode::T);
  jumpPress |= input.GetKeyDown(KeyCode::Space);
  crouchPress |= input.GetKeyDown(KeyCode::C);
  pronePress |= input.GetKeyDown(KeyCode::Z);
  reloadPress |= input.GetKeyDown(KeyCode::R);
  meleePress |= input.GetKeyDown(KeyCode::V);
  usePress |= input.GetKeyDown(KeyCode::F);
  toggleCameraPress |= input.GetKeyDown(KeyCode::T);
  // Weapon numbers start at 1 and the array at 0, so Alpha1 gives 1. The loop runs to the end, so
  // of two keys pressed in the same frame the higher number wins.
  for (int number = 1; number <= static_cast<int>(std::size(kWeaponKeys)); ++number) {
    if (input.GetKeyDown(kWeaponKeys[number - 1])) {
      selectWeapon = number;
    }
  }
}

// Adds no movement: the axes read before have brought in the left stick, and a second reading
// would count it twice.
void InputControl::AddGamepad(const engine::Input& input) {
  const engine::Gamepad* pad = input.gamepad(0);
  if (pad == nullptr) {
    return;
  }
  // The stick is a rate, so it turns by frame time; paused frames do not turn.
  const engine::Vector2 look = GamepadLookCurve(pad->GetStick(engine::GamepadSide::Right));
  if (look.x != 0.0f || look.y != 0.0f) {
    lookDevice = LookDevice::Gamepad;
  }
  const float seconds = engine::Time::deltaTime();
  // At full deflection a frame of 1/60 s turns 3 degrees across; at half deflection the curve
  // leaves a quarter of that, 0.75.
  lookX += look.x * kGamepadYawDegreesPerSecond * seconds;
  lookY += look.y * kGamepadPitchDegreesPerSecond * seconds;

  // Triggers are analogue, so a pull past halfway counts as held.
  fireHold |= pad->GetTrigger(engine::GamepadSide::Right) > 0.5f;
  zoomHold |= pad->GetTrigger(engine::GamepadSide::Left) > 0.5f;
  sprintHold |= pad->GetButton(GamepadButton::LeftStick);
  grenadeHold |= pad->GetButton(GamepadButton::LeftShoulder);
  leanLeftHold |= pad->GetButton(GamepadButton::DPadLeft);
  leanRightHold |= pad->GetButton(GamepadButton::DPadRight);
  toggleCameraHold |= pad->GetButton(GamepadButton::Back);
  jumpPress |= pad->GetButtonDown(GamepadButton::A);
  crouchPress |= pad->GetButtonDown(GamepadButton::B);
  pronePress |= pad->GetButtonDown(GamepadButton::DPadDown);
  reloadPress |= pad->GetButtonDown(GamepadButton::X);
  meleePress |= pad->GetButtonDown(GamepadButton::RightStick);
  usePress |= pad->GetButtonDown(GamepadButton::DPadUp);
  toggleCameraPress |= pad->GetButtonDown(GamepadButton::Back);
  if (pad->GetButtonDown(GamepadButton::Y)) {
    cycleWeapon = 1;
  }
}

// Stick and keys together can sum to 2, hence the limit. It works on each axis alone, so a
// diagonal of (1, 1) passes unchanged with a length of about 1.41. Look is left unlimited because
// it is an amount of turn, not a deflection.
void InputControl::ClampMovement() {
  moveX = engine::Clamp(moveX, -1.0f, 1.0f);
  moveY = engine::Clamp(moveY, -1.0f, 1.0f);
}

}  // namespace kit
