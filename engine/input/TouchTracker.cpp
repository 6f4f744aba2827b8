/*
 * Keeps one touch per finger id and moves it through its phases as finger events arrive. Each
 * frame starts with BeginFrame, then Apply takes the events in order; one it refuses must be
 * offered again after the next BeginFrame.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {
namespace {

bool IsOver(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void TouchTracker::BeginFrame() {
  // Must come before the loop, which would turn ended touches back into Stationary ones.
  std::erase_if(touches_, [](const Touch& touch) { return IsOver(touch.phase); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2{0.0f, 0.0f};
  }
}

bool TouchTracker::Apply(const FingerEvent& event) {
  Touch* touch = FindMutable(event.fingerId);
  // Other events for a lifted finger are consumed without effect. After a refused Down, that
  // finger's later events must therefore wait behind it, or they would be lost here.
  if (touch != nullptr && IsOver(touch->phase)) {
    // The same finger id again after it lifted this frame: a new touch, next frame.
    return event.action != FingerAction::Down;
  }
  switch (event.action) {
    case FingerAction::Down:
      if (touch != nullptr) {
        // A down without the up before it (lost while unfocused): start over.
        *touch = Touch{event.fingerId, TouchPhase::Began, event.position, {0.0f, 0.0f}};
      } else {
        touches_.push_back(Touch{event.fingerId, TouchPhase::Began, event.position, {0.0f, 0.0f}});
      }
      return true;
    case FingerAction::Move:
      if (touch == nullptr) {
        // A finger that went down before we started listening.
        touches_.push_back(Touch{event.fingerId, TouchPhase::Began, event.position, {0.0f, 0.0f}});
        return true;
      }
      // Adds up over the frame: moves from x 100 to 110 to 125 give 10 + 15 = 25.
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
      }
      return true;
    case FingerAction::Up:
    case FingerAction::Cancel:
      if (touch == nullptr) {
        return true;  // nothing to end
      }
      // Refused with the touch unchanged; the next BeginFrame makes it Stationary, and the same
      // event then ends it.
      if (touch->phase == TouchPhase::Began) {
        return false;
      }
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      touch->phase = event.action == FingerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
  }
  return true;
}

// The touches stay listed as Canceled until the next BeginFrame drops them.
void TouchTracker::CancelAll() {
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Canceled;
  }
}

// The pointer aims into the vector, so a later Apply or BeginFrame may invalidate it.
const Touch* TouchTracker::Find(int64_t fingerId) const {
  auto found = std::ranges::find(touches_, fingerId, &Touch::fingerId);
  return found == touches_.end() ? nullptr : &*found;
}

Touch* TouchTracker::FindMutable(int64_t fingerId) {
  auto found = std::ranges::find(touches_, fingerId, &Touch::fingerId);
  return found == touches_.end() ? nullptr : &*found;
}

}  // namespace engine
