/*
 * Turns look input and weapon recoil into the node's rotation. The player's own angles and the
 * recoil are kept apart and summed only in Yaw() and Pitch(), so a decaying kick brings the view
 * back to where the player aims. Each running frame takes input first, then settles recoil, then
 * writes the rotation.
 */
#include "kit/camera/MouseLook.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "kit/camera/AimAssist.h"
#include "kit/input/InputControl.h"
#include "kit/player/StoredSettings.h"

namespace kit {

float ClampLookAngle(float degrees, float minimum, float maximum) {
  // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10; with limits of -360 and 360 the
  // clamp then changes nothing.
  return engine::Clamp(std::fmod(degrees, 360.0f), minimum, maximum);
}

void MouseLook::Start() {
  LoadSensitivity();
}

void MouseLook::OnEnable() {
  // The settings screen may have changed the value while the look was off.
  LoadSensitivity();
}

void MouseLook::LoadSensitivity() {
  const engine::KeyValueStore* store = StoreOf(world());
  const float stored = store != nullptr ? store->GetFloat(kSensitivityKey) : 0.0f;
  sensitivity = stored > 0.0f ? stored : kDefaultSensitivity;
}

void MouseLook::AddRecoil(float degrees, float sideDegrees) {
  recoilY += degrees;
  recoilX += sideDegrees;
}

void MouseLook::ResetReferenceRotations() {
  originalRotation = engine::kQuaternionIdentity;
  playerOriginalRotation = engine::kQuaternionIdentity;
  parentOriginalRotation = engine::kQuaternionIdentity;
}

void MouseLook::Update() {
  // A paused game neither turns nor settles.
  if (engine::Time::deltaTime() <= 0.0f) {
    // Cleared so that readers don't see the last turn repeated for as long as the pause lasts.
    horizontalDelta = verticalDelta = 0.0f;
    return;
  }
  ApplyLookInput();
  SettleRecoil();
  // While the camera orbits on its own pose, the camera controller places the view.
  if (!idleRotate) {
    ApplyRotation();
  }
}

void MouseLook::ApplyLookInput() {
  horizontalDelta = verticalDelta = 0.0f;
  InputControl* control = input.Get();
  if (control == nullptr) {
    return;
  }
  horizontalDelta = control->lookX * sensitivity;
  verticalDelta = control->lookY * sensitivity;
  if (AimAssist* help = assist.Get()) {
    help->Adjust(horizontalDelta, verticalDelta, Yaw(), Pitch(), engine::Time::deltaTime());
  }
  if (horizontalDelta != 0.0f || verticalDelta != 0.0f) {
    lastMovedTime = engine::Time::time();
  }
  rotationX = ClampLookAngle(rotationX + horizontalDelta, minimumX, maximumX);
  rotationY = engine::Clamp(rotationY + verticalDelta, minimumY, maximumY);
}

void MouseLook::SettleRecoil() {
  // At 60 frames a second this is 1 / 1.2, so a 3 degree kick drops to 2.5 in one frame. The
  // factor stays above zero however long the frame, so recoil can't swing past level.
  const float keep = 1.0f / (1.0f + kRecoilReturnRate * engine::Time::deltaTime());
  recoilX *= keep;
  recoilY *= keep;
}

void MouseLook::ApplyRotation() {
  const engine::Quaternion yaw = engine::AngleAxis(Yaw(), engine::kVectorUp);
  const engine::Quaternion tilt = engine::AngleAxis(-Pitch(), engine::kVectorRight);
  // The tilt applies first and the yaw after it, which keeps the horizon level; swapping them
  // would roll the view.
  node().transform().SetRotation(parentOriginalRotation * originalRotation * yaw * tilt);
}

}  // namespace kit
