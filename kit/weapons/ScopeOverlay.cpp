/*
 * Fades the scope's canvas in and out after the sights' throughScope flag. Awake builds the canvas
 * once, LateUpdate moves alpha_, and ShowAlpha passes it on to the group.
 */
#include "kit/weapons/ScopeOverlay.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "kit/player/FadeOverlay.h"
#include "kit/weapons/Ironsights.h"
#include "kit/weapons/ScopePicture.h"

namespace kit {

static_assert(ScopeOverlay::kSortingOrder < FadeOverlay::kSortingOrder,
              "the death fade must cover the scope");

void ScopeOverlay::Awake() {
  engine::Node& canvasNode = world().CreateNode("ScopeCanvas", &node());
  canvasNode.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  auto& group = canvasNode.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  group.interactable = false;
  group_ = &group;
  canvasNode.AddComponent<ScopePicture>();
  // alpha_ is still 0, so the canvas starts switched off.
  ShowAlpha();
}

// After the sights' LateUpdate (the player adds them first), so the picture follows them in
// the same frame.
void ScopeOverlay::LateUpdate() {
  const float target = LooksThroughScope() ? 1.0f : 0.0f;
  // Handled apart because the step below divides by fadeSeconds. At the default 0.08, a frame of
  // 0.016 s moves alpha_ by 0.2.
  if (fadeSeconds <= 0.0f) {
    alpha_ = target;
  } else {
    alpha_ = engine::MoveTowards(alpha_, target, engine::Time::deltaTime() / fadeSeconds);
  }
  ShowAlpha();
}

void ScopeOverlay::OnDisable() {
  // Cleared at once, as no LateUpdate runs on a disabled component to fade it.
  alpha_ = 0.0f;
  ShowAlpha();
}

bool ScopeOverlay::LooksThroughScope() const {
  const Ironsights* sights = ironsights.Get();
  return sights != nullptr && sights->IsActiveAndEnabled() && sights->throughScope;
}

void ScopeOverlay::ShowAlpha() {
  if (engine::CanvasGroup* group = group_.Get()) {
    group->alpha = alpha_;
    // When the node comes back on, ScopePicture fits itself to the screen in OnEnable.
    group->node().SetActive(alpha_ > 0.0f);
  }
}

}  // namespace kit
