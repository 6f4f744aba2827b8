/*
 * Moves the content by its anchoredPosition, both directly from drag events and from the glide
 * that UiUpdate runs afterwards. Both go through MoveContent, which applies the enabled axes and
 * the bounds. Drag events add up in dragThisFrame_, and UiUpdate turns that sum into the speed the
 * glide starts with.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 ScrollRect::Travel() const {
  const RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
  const RectTransform* moved = content.Get();
  if (view == nullptr || moved == nullptr) {
    return Vector2(0.0f);
  }
  // Content 500 tall in a view of 200 can travel 300. Content that fits gets zero, which pins it
  // to its starting edge.
  return glm::max(Vector2(0.0f), moved->size() - view->size());
}

Vector2 ScrollRect::normalizedPosition() const {
  const RectTransform* moved = content.Get();
  const Vector2 travel = Travel();
  if (moved == nullptr) {
    return Vector2(0.0f);
  }
  // Scrolling right moves the content towards negative x, and scrolling down moves it towards
  // positive y, hence the one minus sign. An axis without travel reports 0.
  return {travel.x > 0.0f ? -moved->anchoredPosition.x / travel.x : 0.0f,
          travel.y > 0.0f ? moved->anchoredPosition.y / travel.y : 0.0f};
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* moved = content.Get();
  if (moved == nullptr) {
    return;
  }
  if (!horizontal) {
    delta.x = 0.0f;
  }
  if (!vertical) {
    delta.y = 0.0f;
  }
  const Vector2 travel = Travel();
  const Vector2 before = moved->anchoredPosition;
  // Left edge from 0 to -travel.x; top edge from 0 up to travel.y.
  moved->anchoredPosition.x = std::clamp(before.x + delta.x, -travel.x, 0.0f);
  moved->anchoredPosition.y = std::clamp(before.y + delta.y, 0.0f, travel.y);
  // Stopped by an edge: no more glide that way.
  if (moved->anchoredPosition.x == before.x) {
    velocity_.x = 0.0f;
  }
  if (moved->anchoredPosition.y == before.y) {
    velocity_.y = 0.0f;
  }
}

void ScrollRect::OnBeginDrag(const PointerEvent& /*event*/) {
  dragging_ = true;
  velocity_ = Vector2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  const Vector2 delta = event.CanvasDelta();
  dragThisFrame_ += delta;
  MoveContent(delta);
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/) {
  dragging_ = false;
}

void ScrollRect::UiUpdate(float unscaledDeltaSeconds) {
  // A zero step would divide by zero below; drag motion gathered so far waits for the next update.
  if (unscaledDeltaSeconds <= 0.0f) {
    return;
  }
  if (dragging_) {
    // The glide speed follows the last frames of the drag.
    const Vector2 frameVelocity = dragThisFrame_ / unscaledDeltaSeconds;
    // Averaging smooths uneven frames: a steady drag at 400 from rest gives 200, 300, then 350.
    velocity_ = glm::mix(velocity_, frameVelocity, 0.5f);
    dragThisFrame_ = Vector2(0.0f);
    return;
  }
  dragThisFrame_ = Vector2(0.0f);
  if (!inertia) {
    velocity_ = Vector2(0.0f);
    return;
  }
  // The power makes the decay independent of the frame rate: at 0.135, a speed of 1000 falls to
  // 135 after one second, however many updates that takes. Below one unit per second the glide
  // ends, as decay alone would not reach zero soon.
  velocity_ *= std::pow(decelerationRate, unscaledDeltaSeconds);
  if (glm::length(velocity_) < 1.0f) {
    velocity_ = Vector2(0.0f);
    return;
  }
  MoveContent(velocity_ * unscaledDeltaSeconds);
}

}  // namespace engine
