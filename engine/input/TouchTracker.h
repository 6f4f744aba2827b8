#pragma once

#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// The fingers on the screen and the phase each is in this frame. Every change of phase is
// visible for at least one frame: a finger that goes down and up between two frames shows
// Began in one frame and Ended in the next, so a quick tap still reaches the widgets.
class TouchTracker {
 public:
  // Drops the fingers that ended last frame and marks the others Stationary.
  void BeginFrame();
  // Returns false when the event has to wait for the next frame (it would hide a phase
  // this frame has not shown yet).
  bool Apply(const FingerEvent& event);
  void CancelAll();

  // In the order the fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* Find(int64_t fingerId) const;

 private:
  Touch* FindMutable(int64_t fingerId);

  std::vector<Touch> touches_;
};

}  // namespace engine
