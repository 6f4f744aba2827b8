#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size. In canvas space y points up;
// the same type holds rectangles of atlas pixels (x right, y down from the top-left).
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 point) const {
    return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
  }
  static UiRect FromMinMax(Vector2 low, Vector2 high) {
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  UiRect Intersect(const UiRect& other) const {
    const Vector2 low = glm::max(min(), other.min());
    const Vector2 high = glm::max(low, glm::min(max(), other.max()));
    return FromMinMax(low, high);
  }

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Padding inside a rectangle, canvas units.
struct UiPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

}  // namespace engine
