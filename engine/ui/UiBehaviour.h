#pragma once

#include "engine/core/Component.h"

namespace engine {

// A widget component that the user interface steps every frame in its own phase, after the
// game's LateUpdate and before rendering, on unscaled time so menus work while paused.
class UiBehaviour : public Component {
 public:
  // Before this frame's pointer events: for values that last one frame.
  virtual void UiFrameBegin() {}
  // After the pointer events and before layout.
  virtual void UiUpdate(float /*unscaledDeltaSeconds*/) {}
};

}  // namespace engine
