#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when a pointer that pressed it is released over it, while interactable.
class Button : public Selectable {
 public:
  EventList<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
};

// A switch that flips on each click and shows its graphic (a check mark) while on.
class Toggle : public Selectable {
 public:
  Handle<Graphic> graphic;  // shown while on
  EventList<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes, also when set from code.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(const PointerEvent& event) override;
  void UiUpdate(float unscaledDeltaSeconds) override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
