#include "kit/camera/CamAndWeapAnims.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "kit/player/FPSWalker.h"

namespace kit {

void CamAndWeapAnims::Kick(engine::Vector3 degrees) {
  kick_ += degrees;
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
}

}  // namespace kit
