#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviour.h"

namespace content {

// How a factory-built button answers: its face sinks while a pointer holds the button and
// springs back when let go, the face, its label and icon fade while the button cannot be used,
// and each click raises the style's click sound unless the button is silent. It runs on
// unscaled time, so a menu over a game paused at time scale 0 still answers. Only the face
// moves: the button's own rectangle, which takes the touches, keeps its size, so a press near
// the edge is still over the button when it is let go.
class PressFeedback : public engine::UiBehaviour {
 public:
  engine::Handle<engine::Selectable> selectable;
  engine::Handle<engine::RectTransform> face;     // scaled about its centre
  engine::Handle<engine::CanvasGroup> faceGroup;  // faded while not interactable
  float pressedScale = 0.92f;
  float seconds = 0.06f;  // unscaled, from rest to fully sunk, and back
  float disabledAlpha = 0.55f;
  bool silent = false;  // for buttons whose action makes its own sound, or none

  float scale() const { return scale_; }  // of the face, 1 at rest

  // Wired to the button's click by the factory.
  void OnClicked();

  void UiUpdate(float unscaledDeltaSeconds) override;

 protected:
  void OnDisable() override;

 private:
  void ShowScale();

  float scale_ = 1.0f;
};

}  // namespace content
