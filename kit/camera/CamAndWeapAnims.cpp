#include "kit/camera/CamAndWeapAnims.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "kit/player/FPSWalker.h"

namespace kit {

void CamAndWeapAnims::Kick(engine::Vector3 degrees) {
  kick_ += degrees;
}

void CamAndWeapAnims::Shake(float degrees, float seconds) {
  if (degrees <= ShakeStrength() || seconds <= 0.0f) {
    return;
  }
  shakeDegrees_ = degrees;
  shakeSeconds_ = seconds;
  shakeLeft_ = seconds;
}

float CamAndWeapAnims::ShakeStrength() const {
  if (shakeLeft_ <= 0.0f || shakeSeconds_ <= 0.0f) {
    return 0.0f;
  }
  const float left = shakeLeft_ / shakeSeconds_;
  return shakeDegrees_ * left * left;  // a sharp jolt that dies away
}

void CamAndWeapAnims::Update() {
  const float deltaSeconds = engine::Time::deltaTime();
  if (deltaSeconds <= 0.0f) {
    return;
  }
  // Step: the cycle runs while walking on the ground and fades out when standing still.
  const FPSWalker* body = walker.Get();
  const bool stepping = body != nullptr && body->moving && body->grounded;
  bobWeight_ = engine::MoveTowards(bobWeight_, stepping ? 1.0f : 0.0f, 4.0f * deltaSeconds);
  if (stepping) {
    const float rate = body->sprintActive ? sprintStepsPerSecond : walkStepsPerSecond;
    bobPhase = std::fmod(bobPhase + 2.0f * std::numbers::pi_v<float> * rate * deltaSeconds,
                         2.0f * std::numbers::pi_v<float>);
  }
  // Two dips per cycle, one sway from side to side.
  camPosAnim.x = std::sin(bobPhase) * stepSway * bobWeight_;
  camPosAnim.y = -std::abs(std::sin(bobPhase)) * stepDip * bobWeight_;

  // Kick: settles back toward level.
  kick_ *= 1.0f / (1.0f + kickReturnRate * deltaSeconds);
  camAngleAnim = kick_;
  camAngleAnim.z += std::sin(bobPhase) * stepRoll * bobWeight_;

  // Shake: a tremble of a few unrelated frequencies on each axis, fading out.
  shakeLeft_ = std::max(0.0f, shakeLeft_ - deltaSeconds);
  shakePhase_ = shakeLeft_ > 0.0f ? shakePhase_ + deltaSeconds : 0.0f;
  if (const float strength = ShakeStrength(); strength > 0.0f) {
    const float t = shakePhase_ * 2.0f * std::numbers::pi_v<float>;
    const engine::Vector3 tremble{std::sin(t * 17.0f) + 0.5f * std::sin(t * 31.0f + 1.3f),
                                  std::sin(t * 23.0f + 0.7f) + 0.5f * std::sin(t * 41.0f),
                                  0.6f * std::sin(t * 13.0f + 2.1f)};
    camAngleAnim += tremble * (strength / 1.5f);
    camPosAnim +=
        engine::Vector2(std::sin(t * 19.0f), std::sin(t * 27.0f + 0.4f)) * (strength * 0.004f);
  }
}

}  // namespace kit
