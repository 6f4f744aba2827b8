#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// The layout rectangle of a widget, relative to its parent's rectangle (canvas units, y up).
// The anchors are fractions of the parent's rectangle; when both anchors of an axis are equal
// the widget has a fixed size on it (sizeDelta), when they differ it stretches with the parent
// and sizeDelta is added to the anchored span. anchoredPosition places the pivot relative to
// the anchors' reference point. Local rotation (about the screen's normal, degrees
// counter-clockwise) and scale come from the node's transform, so setting the node's local
// Euler angles (0, 0, a) or its local scale turns or grows the widget about its pivot.
// Sibling order is the node's: later siblings draw on top (Node::SetAsLastSibling).
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};  // [0, 1] of the parent's rectangle
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};  // [0, 1] of the own rectangle
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Anchors and size in one go: fills the parent, with insets.
  void StretchToParent(const UiPadding& insets = {});
  // Fixed size at one anchor point (both anchors and the pivot at `anchor`).
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  // The rectangle in this widget's own space, the pivot at the origin.
  UiRect rect() const;
  Vector2 size() const { return rect().size(); }
  // Changes sizeDelta so that the rectangle gets this size with the current anchors.
  void SetSize(Vector2 size);

  float localRotationDegrees() const;  // counter-clockwise
  Vector2 localScale2D() const;

  // Placement in the canvas, from the current fields of this widget and its parents.
  glm::mat3 LocalToCanvasMatrix() const;
  Vector2 LocalToCanvas(Vector2 localPoint) const;
  Vector2 CanvasToLocal(Vector2 canvasPoint) const;
  // Drawable pixels (y down) to this widget's space and back.
  Vector2 ScreenToLocal(Vector2 pixels) const;
  Vector2 LocalToScreen(Vector2 localPoint) const;
  bool ContainsScreenPoint(Vector2 pixels) const { return rect().Contains(ScreenToLocal(pixels)); }
  // The rectangle's corners in the canvas: lower-left, upper-left, upper-right, lower-right.
  void CanvasCorners(Vector2 (&corners)[4]) const;
  // The box round those corners, canvas units: where the widget lies, turned or not.
  UiRect CanvasBounds() const;

  Canvas* canvas() const;

  // One step of placement: this widget's own rectangle and its matrix into the parent's
  // space, given the parent's rectangle.
  struct Placement {
    UiRect rect;
    glm::mat3 toParent;
  };
  Placement PlaceIn(const UiRect& parentRect) const;

 private:
  // The parent's rectangle and its matrix to the canvas, for the on-demand queries.
  bool ParentFrame(UiRect& parentRect, glm::mat3& parentToCanvas) const;
};

}  // namespace engine
