#pragma once

#include "engine/ui/Sprite.h"

namespace engine {

// The white shapes that house adverts are drawn with, tinted by each advert's colours, painted
// into the shared UI atlas the first time they are needed (on the main thread).
struct HouseAdArt {
  Sprite fade;    // opaque at the top, clear at the bottom: a gradient over a plain backdrop
  Sprite rays;    // a burst of rays behind the artwork
  Sprite emblem;  // generic artwork: a star in a ring
  Sprite pill;    // a rounded bar, nine-sliced
  Sprite disc;
  Sprite cross;  // the close button's mark

  static const HouseAdArt& Shared();
};

}  // namespace engine
