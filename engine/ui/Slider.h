#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue, set by pressing or dragging along the slider or from
// code. The value is always clamped to the range (and rounded with wholeNumbers), and
// onValueChanged is raised with the new value whenever it changes, however it was set.
class Slider : public Selectable {
 public:
  Handle<RectTransform> fillRect;    // stretched from the left to the value
  Handle<RectTransform> handleRect;  // placed at the value

  float value() const { return value_; }
  float normalizedValue() const;  // [0, 1]
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Changing the range or the rounding re-clamps the value, raising the event if it moves.
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  EventList<float> onValueChanged;

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void UiUpdate(float unscaledDeltaSeconds) override;

 private:
  float Constrained(float value) const;
  void SetFromPointer(Vector2 pixels);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
