#include "kit/player/FadeOverlay.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kit {

void FadeOverlay::Awake() {
  engine::Node& canvasNode = world().CreateNode("FadeCanvas", &node());
  canvasNode.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  engine::Node& layerNode = world().CreateNode("FadeLayer", &canvasNode);
  layerNode.AddComponent<engine::RectTransform>().StretchToParent();
  auto& image = layerNode.AddComponent<engine::Image>();
  image.color = engine::Vector4(0.0f, 0.0f, 0.0f, alpha);
  image.raycastTarget = false;  // a fade never swallows touches
  layer_ = &image;
  canvasNode.SetActive(alpha > 0.0f);
}

// After Update, so the layer shows this frame's opacity; clear means not drawn at all.
void FadeOverlay::LateUpdate() {
  if (engine::Image* image = layer_.Get()) {
    image->color.w = alpha;
    image->node().parent()->SetActive(alpha > 0.0f);
  }
}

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
  if (engine::DeadlineReached(elapsed, duration_)) {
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
