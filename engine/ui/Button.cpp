/*
 * Clicks raise a button's event or flip a toggle, in both cases only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) {
    onClick.Invoke();
  }
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) {
    return;
  }
  // Stored before the listeners run, so they read the new state from isOn().
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) {
    SetIsOn(!isOn_);
  }
}

void Toggle::UiUpdate(float unscaledDeltaSeconds) {
  Selectable::UiUpdate(unscaledDeltaSeconds);
  if (Graphic* mark = graphic.Get()) {
    mark->color.w = isOn_ ? 1.0f : 0.0f;
  }
}

}  // namespace engine
