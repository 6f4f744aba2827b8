#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Tints for a selectable's target graphic, multiplied onto the graphic's own colour.
struct ColorBlock {
  Vector4 normal{1.0f};
  Vector4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Vector4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of widgets that take presses (buttons, toggles, sliders, text fields). It is
// interactable only when its own flag and every CanvasGroup above it allow; a widget that is not
// still blocks the touches that land on it but does nothing with them.
class Selectable : public UiBehaviour, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // tinted for the state; the node's own graphic when empty
  ColorBlock colors;

  bool IsInteractable() const { return interactable && groupsAllowInteraction_; }
  bool isPressed() const { return pressCount_ > 0; }

  // The user interface says each frame whether the groups above allow interaction.
  void SetGroupsAllowInteraction(bool allowed) { groupsAllowInteraction_ = allowed; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void UiUpdate(float unscaledDeltaSeconds) override;

 protected:
  void OnDisable() override { pressCount_ = 0; }

 private:
  bool groupsAllowInteraction_ = true;
  int pressCount_ = 0;  // pointers holding it down
};

}  // namespace engine
