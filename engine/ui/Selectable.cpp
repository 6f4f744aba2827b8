/*
 * Counts the pointers held on a widget and tints its graphic on each UI update, disabled taking
 * precedence over pressed.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
  ++pressCount_;
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
  // An up that arrives after OnDisable has zeroed the count must not take it below 0.
  pressCount_ = std::max(0, pressCount_ - 1);
}

void Selectable::UiUpdate(float /*unscaledDeltaSeconds*/) {
  Graphic* graphic = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
  if (graphic == nullptr) {
    return;
  }
  if (!IsInteractable()) {
    graphic->SetTint(colors.disabled);
  } else if (isPressed()) {
    graphic->SetTint(colors.pressed);
  } else {
    graphic->SetTint(colors.normal);
  }
}

}  // namespace engine
