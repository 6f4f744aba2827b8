#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace kit {

class AimAssist;
class InputControl;

// Turns its node (the camera's parent) with the player's look input: yaw about the world's
// up, pitch about the node's right, within limits, plus the weapons' recoil. The camera
// controller reads and writes the angles, recoils, reference rotations and flags below.
class MouseLook : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateCamera; }

  // Used when the stored sensitivity reads 0 (never set) or less.
  static constexpr float kDefaultSensitivity = 1.0f;
  // How fast recoil settles back (per second of scaled time). A shot's kick lands at once; at
  // 12 it is half gone after 60 ms and all but gone after a quarter second, so single shots
  // snap back crisply while automatic fire still climbs (at ten rounds a second it holds at
  // about 1.5 kicks).
  static constexpr float kRecoilReturnRate = 12.0f;

  engine::Handle<InputControl> input;  // the player's input state
  engine::Handle<AimAssist> assist;    // adjusts each turn for thumbs and sticks; optional

  float sensitivity = kDefaultSensitivity;  // multiplier of InputControl's look degrees
  float minimumX = -360.0f;                 // degrees of yaw
  float maximumX = 360.0f;
  float minimumY = -85.0f;  // degrees of pitch, up positive
  float maximumY = 85.0f;

  float rotationX = 0.0f;        // horizontal look angle, degrees (yaw)
  float rotationY = 0.0f;        // vertical look angle, degrees (pitch, up positive)
  float recoilX = 0.0f;          // horizontal recoil still applied, degrees
  float recoilY = 0.0f;          // vertical recoil still applied, degrees (up positive)
  float horizontalDelta = 0.0f;  // yaw turned this frame, degrees (the weapon sway reads it)
  float verticalDelta = 0.0f;    // pitch turned this frame, degrees

  // The three reference rotations the angles are applied to; identity unless a camera
  // controller hands the look a new frame of reference.
  engine::Quaternion originalRotation = engine::kQuaternionIdentity;
  engine::Quaternion playerOriginalRotation = engine::kQuaternionIdentity;
  engine::Quaternion parentOriginalRotation = engine::kQuaternionIdentity;

  bool thirdPerson = false;    // the camera is in third person (auto-fire is off then)
  bool idleRotate = false;     // the camera orbits on its own while the player is idle
  float lastMovedTime = 0.0f;  // scaled seconds when the look last moved

  // Reads "sensitivity" from the store (the default when it reads 0).
  void LoadSensitivity();
  // Kicks the view up by `degrees`, and sideways by `sideDegrees`; the kick then settles.
  void AddRecoil(float degrees, float sideDegrees = 0.0f);
  // Yaw the look currently faces, degrees: the player moves relative to it.
  float Yaw() const { return rotationX + recoilX; }
  // Pitch the look currently faces, degrees, positive down: with the recoil, yet within the
  // limits, so the view never flips.
  float Pitch() const { return engine::Clamp(rotationY + recoilY, minimumY, maximumY); }
  void ResetReferenceRotations();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ApplyLookInput();
  void SettleRecoil();
  void ApplyRotation();
};

// An angle wrapped to keep its sign (the remainder after dividing by 360), then clamped.
float ClampLookAngle(float degrees, float minimum, float maximum);

}  // namespace kit
