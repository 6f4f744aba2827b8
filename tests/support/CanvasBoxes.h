#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace testing_support {

// Where a widget lies on the canvas: the box around its corners.
inline engine::UiRect CanvasBox(const engine::RectTransform& rect) {
  return rect.CanvasBounds();
}

inline bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

}  // namespace testing_support
