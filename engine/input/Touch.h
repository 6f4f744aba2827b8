#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame.
struct Touch {
  int64_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0.0f, 0.0f};       // window pixels
  Vector2 deltaPosition{0.0f, 0.0f};  // pixels moved this frame
};

}  // namespace engine
