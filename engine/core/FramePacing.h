#pragma once

#include "engine/core/World.h"

namespace engine {

// How often a windowed run may show a frame, changeable while it runs (a graphics setting).
// The windowed loop reads it every frame; headless runs step as fast as they can regardless.
struct FramePacing {
  int frameRateCap = 0;  // frames a second at most; 0 = only the window's own pacing

  static FramePacing& Of(World& world) { return world.services().FindOrProvide<FramePacing>(); }
};

}  // namespace engine
