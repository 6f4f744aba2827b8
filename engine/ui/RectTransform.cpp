/*
 * Resolves anchors, pivot and size into rectangles and matrices on demand, storing no results.
 * ParentFrame finds the enclosing rectangle and its matrix by recursing through the parents up to
 * a canvas, and PlaceIn adds this widget's own step. The point conversions, corners and bounds are
 * all built on those two, so a changed field or node transform shows in the next query.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// GLM matrices are indexed by column, so the offset goes in the third one.
glm::mat3 Translation(Vector2 offset) {
  glm::mat3 matrix(1.0f);
  matrix[2] = glm::vec3(offset, 1.0f);
  return matrix;
}

// Scales along the widget's own axes first and rotates the result, so a non-uniform scale turns
// with the widget.
glm::mat3 RotationScale(float degrees, Vector2 scale) {
  const float radians = degrees * kDeg2Rad;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  glm::mat3 matrix(1.0f);
  matrix[0] = glm::vec3(cosine * scale.x, sine * scale.x, 0.0f);
  matrix[1] = glm::vec3(-sine * scale.y, cosine * scale.y, 0.0f);
  return matrix;
}

Vector2 Apply(const glm::mat3& matrix, Vector2 point) {
  const glm::vec3 moved = matrix * glm::vec3(point, 1.0f);
  return {moved.x, moved.y};
}

}  // namespace

// The position makes up for uneven insets, since the pivot is centred. In a parent 200 wide,
// insets of 10 left and 30 right give a sizeDelta of -40 and a position of -10: 160 wide, from 10
// to 170. The vertical term is bottom minus top because y points up.
void RectTransform::StretchToParent(const UiPadding& insets) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(insets.left + insets.right), -(insets.top + insets.bottom)};
  anchoredPosition = {(insets.left - insets.right) * 0.5f, (insets.bottom - insets.top) * 0.5f};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

// In a parent spanning -100 to 100, anchors at 0.25 and 0.75 land on -50 and 50; a sizeDelta of
// -20 then gives a width of 80. With a centred pivot and no offset, the pivot sits at 0 and the
// rectangle starts at -40.
RectTransform::Placement RectTransform::PlaceIn(const UiRect& parentRect) const {
  const Vector2 anchorLow = parentRect.min() + anchorMin * parentRect.size();
  const Vector2 anchorHigh = parentRect.min() + anchorMax * parentRect.size();
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
  const Vector2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  Placement placement;
  placement.rect = UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // The rectangle has its pivot at the origin, so applying rotation and scale before the
  // translation turns and grows the widget about that pivot.
  placement.toParent =
      Translation(pivotInParent) * RotationScale(localRotationDegrees(), localScale2D());
  return placement;
}

// Turns the x axis by the node's rotation and measures its angle in the screen plane, which also
// gives a usable angle when the rotation has tilt. If the axis points straight along the normal
// there is no such angle, and zero is returned.
float RectTransform::localRotationDegrees() const {
  const Vector3 turned = node().transform().localRotation() * Vector3(1.0f, 0.0f, 0.0f);
  if (std::abs(turned.x) < 1e-7f && std::abs(turned.y) < 1e-7f) {
    return 0.0f;
  }
  return std::atan2(turned.y, turned.x) * kRad2Deg;
}

Vector2 RectTransform::localScale2D() const {
  const Vector3 scale = node().transform().localScale();
  return {scale.x, scale.y};
}

// Nodes with neither a rectangle nor a canvas are passed over, so their transforms have no effect
// on the layout. Returns false, with both outputs untouched, when no frame is found.
bool RectTransform::ParentFrame(UiRect& parentRect, glm::mat3& parentToCanvas) const {
  for (Node* parent = node().parent(); parent != nullptr; parent = parent->parent()) {
    // A node carrying both a RectTransform and a Canvas counts as the canvas, which ends the
    // recursion there with an identity matrix.
    if (const auto* parentRectTransform = parent->GetComponent<RectTransform>();
        parentRectTransform != nullptr && parent->GetComponent<Canvas>() == nullptr) {
      parentRect = parentRectTransform->rect();
      parentToCanvas = parentRectTransform->LocalToCanvasMatrix();
      const auto* canvas = parent->GetComponentInParent<Canvas>();
      if (canvas != nullptr && node().GetComponent<SafeArea>() != nullptr) {
        parentRect = canvas->SafePartOf(parentRect, parentToCanvas);
      }
      return true;
    }
    if (const auto* parentCanvas = parent->GetComponent<Canvas>()) {
      parentRect = node().GetComponent<SafeArea>() != nullptr ? parentCanvas->safeRect()
                                                              : parentCanvas->rect();
      parentToCanvas = glm::mat3(1.0f);
      return true;
    }
  }
  return false;
}

UiRect RectTransform::rect() const {
  UiRect parentRect;
  glm::mat3 parentToCanvas;
  if (!ParentFrame(parentRect, parentToCanvas)) {
    parentRect = UiRect{0.0f, 0.0f, 0.0f, 0.0f};
  }
  return PlaceIn(parentRect).rect;
}

// The size is the anchored span plus sizeDelta, so adding the difference works for stretched axes
// too: going from 160 to 180 turns a sizeDelta of -40 into -20. The pivot stays where it is.
void RectTransform::SetSize(Vector2 size) {
  sizeDelta += size - rect().size();
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const {
  UiRect parentRect;
  // Starts as the identity because ParentFrame leaves it alone on failure; the widget is then
  // placed in an empty rectangle at the origin.
  glm::mat3 parentToCanvas(1.0f);
  if (!ParentFrame(parentRect, parentToCanvas)) {
    parentRect = UiRect{};
  }
  return parentToCanvas * PlaceIn(parentRect).toParent;
}

Vector2 RectTransform::LocalToCanvas(Vector2 localPoint) const {
  return Apply(LocalToCanvasMatrix(), localPoint);
}

// The inverse exists only while no scale on the way to the canvas is zero.
Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
  return Apply(glm::inverse(LocalToCanvasMatrix()), canvasPoint);
}

// Without a canvas, pixels and canvas units are treated as the same, and LocalToScreen does
// likewise.
Vector2 RectTransform::ScreenToLocal(Vector2 pixels) const {
  const Canvas* owner = canvas();
  return CanvasToLocal(owner != nullptr ? owner->ScreenToCanvas(pixels) : pixels);
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
  const Canvas* owner = canvas();
  const Vector2 canvasPoint = LocalToCanvas(localPoint);
  return owner != nullptr ? owner->CanvasToScreen(canvasPoint) : canvasPoint;
}

void RectTransform::CanvasCorners(Vector2 (&corners)[4]) const {
  const UiRect local = rect();
  const glm::mat3 matrix = LocalToCanvasMatrix();
  corners[0] = Apply(matrix, local.min());
  corners[1] = Apply(matrix, {local.x, local.y + local.height});
  corners[2] = Apply(matrix, local.max());
  corners[3] = Apply(matrix, {local.x + local.width, local.y});
}

// All four corners are compared, since after a rotation any of them can be the extreme one: a 100
// by 100 square turned by 45 degrees has a box about 141 wide.
UiRect RectTransform::CanvasBounds() const {
  Vector2 corners[4];
  CanvasCorners(corners);
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (const Vector2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  return UiRect::FromMinMax(low, high);
}

Canvas* RectTransform::canvas() const {
  return node().GetComponentInParent<Canvas>();
}

}  // namespace engine
