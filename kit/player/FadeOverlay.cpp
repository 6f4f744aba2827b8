#include "kit/player/FadeOverlay.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace kit {

void FadeOverlay::Fade(float from, float to, float seconds) {
  from_ = engine::Clamp01(from);
  to_ = engine::Clamp01(to);
  duration_ = seconds;
  startTime_ = world().clock().time();
  alpha = from_;
  fading_ = true;
  if (seconds <= 0.0f) {
    Finish();
  }
}

void FadeOverlay::StopFades() {
  fading_ = false;
}

void FadeOverlay::Hide() {
  fading_ = false;
  alpha = 0.0f;
}

void FadeOverlay::Update() {
  if (!fading_) {
    return;
  }
  // On the clock, with the timers' slack, so 120 steps of 1/60 s end a 2 s fade on the 120th.
  const double elapsed = world().clock().time() - startTime_;
  if (elapsed + engine::kTimeEpsilon >= duration_) {
    Finish();
    return;
  }
  alpha = engine::Lerp(from_, to_, static_cast<float>(elapsed / duration_));
}

void FadeOverlay::Finish() {
  alpha = to_;
  fading_ = false;
  onFadeEnded.Invoke();
  if (destroyWhenClear && alpha <= 0.0f && IsAlive()) {
    world().Destroy(node());
  }
}

engine::Prefab FadeOverlayPrefab() {
  return engine::Prefab("FadeOverlay",
                        [](engine::Node& root) { root.AddComponent<FadeOverlay>(); });
}

}  // namespace kit
