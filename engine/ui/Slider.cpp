/*
 * Keeps a number within a range and lets a pointer set it. Press and drag go through
 * SetFromPointer to SetValue, which raises the event only when the constrained value differs from
 * the current one; UiUpdate then writes the value out as anchors of the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

float Slider::Constrained(float value) const {
  // The range may be given in reverse, while std::clamp needs its low bound first.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float constrained = std::clamp(value, low, high);
  if (wholeNumbers_) {
    constrained = std::round(constrained);
  }
  return constrained;
}

float Slider::normalizedValue() const {
  if (Approximately(minValue_, maxValue_)) {
    return 0.0f;
  }
  return Clamp01(InverseLerp(minValue_, maxValue_, value_));
}

void Slider::SetValue(float value) {
  const float constrained = Constrained(value);
  if (constrained == value_) {
    return;
  }
  value_ = constrained;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrained(value);
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

void Slider::SetFromPointer(Vector2 pixels) {
  const auto* own = GetComponent<RectTransform>();
  if (own == nullptr || !IsInteractable()) {
    return;
  }
  const UiRect area = own->rect();
  if (area.width <= 0.0f) {
    return;
  }
  // area.x is the left edge in local space: with a left edge of -100, a width of 200 and a local x
  // of 50 the fraction is 0.75, which a range of 0 to 10 turns into 7.5.
  const float fraction = Clamp01((own->ScreenToLocal(pixels).x - area.x) / area.width);
  SetValue(Lerp(minValue_, maxValue_, fraction));
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  SetFromPointer(event.position);
}

void Slider::UiUpdate(float unscaledDeltaSeconds) {
  Selectable::UiUpdate(unscaledDeltaSeconds);
  const float fraction = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {fraction, 1.0f};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {fraction, 0.0f};
    handle->anchorMax = {fraction, 1.0f};
  }
}

}  // namespace engine
