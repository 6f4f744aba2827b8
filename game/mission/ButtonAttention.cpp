#include "game/mission/ButtonAttention.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace game {

void ButtonAttention::OnEnable() {
  phase_ = 0.0f;
}

void ButtonAttention::OnDisable() {
  ScaleBy(1.0f);
}

void ButtonAttention::Update() {
  phase_ = std::fmod(
      phase_ + static_cast<float>(world().clock().unscaledDeltaTime()) * beatsPerSecond, 1.0f);
  // A beat rises and falls once: 0 at its ends, 1 in its middle.
  const float beat = 0.5f - 0.5f * std::cos(phase_ * 360.0f * engine::kDeg2Rad);
  ScaleBy(1.0f + swell * beat);
}

void ButtonAttention::ScaleBy(float factor) {
  node().transform().SetLocalScale({factor, factor, 1.0f});
}

}  // namespace game
