#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Canvas;

// The mouse is the pointer with this id; touches use their finger ids.
inline constexpr int64_t kMousePointerId = -1;

struct PointerEvent {
  int64_t pointerId = kMousePointerId;
  Vector2 position{0.0f};       // drawable pixels from the top-left, y down
  Vector2 delta{0.0f};          // pixels moved since the last event of this pointer
  Vector2 pressPosition{0.0f};  // where the pointer went down
  const Canvas* canvas = nullptr;

  // The motion in canvas units with y up.
  Vector2 CanvasDelta() const;
};

// What a component implements to take pointer input; the event system finds the first one on
// the widget under the pointer or its parents. Several pointers may press different handlers,
// or the same one, at once.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // Which of the events this handler wants: a press-only handler (a button) inside a drag
  // handler (a scroll list) gives the drag to the parent once the pointer travels.
  virtual bool TakesPress() const { return true; }
  virtual bool TakesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // Released over the same handler that was pressed.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
  // A press landed somewhere else (text fields lose focus).
  virtual void OnDeselect() {}
};

}  // namespace engine
