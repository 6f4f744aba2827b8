#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips what its node's children draw (and where they can be touched) to its rectangle.
class RectMask : public Component {};

// A list or page larger than its viewport, moved by dragging, gliding on after release and
// kept inside its bounds. The content is anchored to the viewport's upper-left corner with its
// pivot there; put a RectMask on the viewport to clip it.
class ScrollRect : public UiBehaviour, public PointerHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the own rectangle when empty
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the speed left after one second

  Vector2 velocity() const { return velocity_; }  // canvas units per second
  // [0, 1] per axis: 0 at the left and at the top.
  Vector2 normalizedPosition() const;

  bool TakesPress() const override { return false; }
  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void UiUpdate(float unscaledDeltaSeconds) override;

 private:
  Vector2 Travel() const;  // how far the content can move on each axis
  void MoveContent(Vector2 delta);

  Vector2 velocity_{0.0f};
  Vector2 dragThisFrame_{0.0f};
  bool dragging_ = false;
};

}  // namespace engine
