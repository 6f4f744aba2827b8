#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace kit {

class FPSWalker;

// The animated offsets of the camera, on the camera's parent: the walking cycle (a side sway
// and a dip per step) and the jolts of shots, which the camera controller scales by the
// aiming-and-bob amounts and adds to its pose.
class CamAndWeapAnims : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateCamera; }

  engine::Handle<FPSWalker> walker;

  float walkStepsPerSecond = 1.8f;  // full cycles (two steps) per second
  float sprintStepsPerSecond = 2.6f;
  float stepDip = 0.035f;        // metres
  float stepSway = 0.025f;       // metres
  float stepRoll = 0.6f;         // degrees
  float kickReturnRate = 18.0f;  // per second: a shot's jolt is half gone in 40 ms

  engine::Vector2 camPosAnim{0.0f, 0.0f};  // metres: x sideways, y up
  engine::Vector3 camAngleAnim{0.0f};      // degrees: x yaw, y pitch, z roll
  float bobPhase = 0.0f;                   // radians through the walking cycle

  // A shot's jolt, degrees (x yaw, y pitch, z roll); it settles back by itself.
  void Kick(engine::Vector3 degrees);
  // A blast's shaking: the view trembles up to `degrees` (and a little sideways and up and
  // down), dying away over `seconds` (scaled). A stronger shake overrides a weaker one still
  // going; a weaker one adds nothing.
  void Shake(float degrees, float seconds);
  // Degrees the shake still has now.
  float ShakeStrength() const;

 protected:
  void Update() override;

 private:
  engine::Vector3 kick_{0.0f};
  float bobWeight_ = 0.0f;  // [0, 1]: the cycle fades in and out with walking
  float shakeDegrees_ = 0.0f;
  float shakeSeconds_ = 0.0f;  // its whole length
  float shakeLeft_ = 0.0f;     // seconds to go
  float shakePhase_ = 0.0f;    // seconds into it
};

}  // namespace kit
