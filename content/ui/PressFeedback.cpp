/*
 * Eases a button's face between rest and its pressed scale each UI update, and sets the face
 * group's alpha from whether the button is usable.
 */
#include "content/ui/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "content/ui/UiStyle.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace content {

void PressFeedback::OnClicked() {
  if (!silent) {
    UiStyle::Of(world()).onClickSound.Invoke();
  }
}

void PressFeedback::UiUpdate(float unscaledDeltaSeconds) {
  const engine::Selectable* target = selectable.Get();
  // With no selectable the button counts as usable but never as held.
  const bool usable = target == nullptr || target->IsInteractable();
  const bool held = target != nullptr && usable && target->isPressed();
  const float goal = held ? pressedScale : 1.0f;
  const float travel = std::abs(1.0f - pressedScale);
  // At 0.92 and 0.06 seconds, a 0.03 second frame moves 0.04, half the way; zero seconds jumps the
  // whole way.
  const float step = seconds > 0.0f ? travel * unscaledDeltaSeconds / seconds : travel;
  scale_ = scale_ < goal ? std::min(goal, scale_ + step) : std::max(goal, scale_ - step);
  ShowScale();
  if (engine::CanvasGroup* group = faceGroup.Get()) {
    group->alpha = usable ? 1.0f : disabledAlpha;
  }
}

void PressFeedback::OnDisable() {
  scale_ = 1.0f;
  ShowScale();
}

void PressFeedback::ShowScale() {
  if (engine::RectTransform* shown = face.Get()) {
    shown->node().transform().SetLocalScale({scale_, scale_, 1.0f});
  }
}

}  // namespace content
