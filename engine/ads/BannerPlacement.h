#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A banner's size in density-independent pixels, as advert networks state them.
struct BannerSize {
  int width = 320;
  int height = 50;

  // The standard banner.
  static constexpr BannerSize Standard() { return {320, 50}; }
};

// Where on the screen a banner is anchored, inside the safe area.
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Canvas units per density-independent pixel: the 1280-unit reference canvas spans a landscape
// phone about 800 dp wide.
inline constexpr float kCanvasUnitsPerDp = 1.6f;

// The anchor of a position on a rectangle, (0, 0) lower left to (1, 1) upper right.
constexpr Vector2 AnchorOf(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top:
      return {0.5f, 1.0f};
    case BannerPosition::Bottom:
      return {0.5f, 0.0f};
    case BannerPosition::TopLeft:
      return {0.0f, 1.0f};
    case BannerPosition::TopRight:
      return {1.0f, 1.0f};
    case BannerPosition::BottomLeft:
      return {0.0f, 0.0f};
    case BannerPosition::BottomRight:
      return {1.0f, 0.0f};
    case BannerPosition::Center:
      return {0.5f, 0.5f};
  }
  return {0.5f, 0.0f};
}

}  // namespace engine
