#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Sprite.h"

namespace engine {

// One of our own adverts: what its poster says and shows. The game hands the network its
// adverts (its modes, maps and weapons); the network draws them, full-screen or as a banner.
struct HouseAdvert {
  std::string headline;
  std::string tagline;  // a line or two under the headline
  std::string callToAction = "Play now";
  Sprite picture;  // the advert's artwork; without one the poster shows a generic emblem
  Vector4 backgroundTop{0.10f, 0.18f, 0.34f, 1.0f};  // sRGB
  Vector4 backgroundBottom{0.03f, 0.05f, 0.10f, 1.0f};
  Vector4 accent{0.98f, 0.66f, 0.16f, 1.0f};
};

}  // namespace engine
