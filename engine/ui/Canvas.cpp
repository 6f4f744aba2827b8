/*
 * Keeps a canvas registered with the UiSystem while it is enabled and converts between drawable
 * pixels and canvas units. Scale, size and safe area are worked out from the current screen size
 * at each call, so nothing needs refreshing when the screen or the reference resolution changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/matrix.hpp>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
  UiSystem::Of(world()).Register(*this);
  // The user interface updates the size as it draws; a canvas coming back after a while
  // hidden must not lay itself out for an old screen before then.
  const Renderer& renderer = Renderer::Of(world());
  SetScreenSize(
      {static_cast<float>(renderer.screenWidth()), static_cast<float>(renderer.screenHeight())});
}

void Canvas::OnDisable() {
  UiSystem::Of(world()).Unregister(*this);
}

float Canvas::scale() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  // The smaller ratio makes the whole reference area fit: 2400x1080 over 1280x720 gives min(1.875,
  // 1.5) = 1.5, hence a canvas of 1600x720. The floor keeps the divisions by scale finite for a
  // screen of no size.
  return std::max(1e-4f, std::min(screenSize_.x / referenceResolution.x,
                                  screenSize_.y / referenceResolution.y));
}

Vector2 Canvas::size() const {
  return screenSize_ / scale();
}

UiRect Canvas::safeRect() const {
  const float unitsPerPixel = 1.0f / scale();
  const Vector2 full = size();
  // Insets are compared in pixels, the unit both are held in, and only then turned into canvas
  // units.
  const float left = std::max(safeAreaInsets.left, screenInsets_.left) * unitsPerPixel;
  const float bottom = std::max(safeAreaInsets.bottom, screenInsets_.bottom) * unitsPerPixel;
  const float right = std::max(safeAreaInsets.right, screenInsets_.right) * unitsPerPixel;
  const float top = std::max(safeAreaInsets.top, screenInsets_.top) * unitsPerPixel;
  return UiRect{left, bottom, std::max(0.0f, full.x - left - right),
                std::max(0.0f, full.y - bottom - top)};
}

UiRect Canvas::SafePartOf(const UiRect& rect, const glm::mat3& toCanvas) const {
  // A parent scaled to nothing (a popup while hidden) has no safe part to speak of.
  if (std::abs(glm::determinant(toCanvas)) < 1e-12f) {
    return rect;
  }
  const glm::mat3 fromCanvas = glm::inverse(toCanvas);
  const UiRect safe = safeRect();
  Vector2 low(std::numeric_limits<float>::max());
  Vector2 high(std::numeric_limits<float>::lowest());
  // All four corners are needed because a rotated widget sees the safe area turned; the result is
  // the box around them in the widget's space.
  for (const Vector2 corner :
       {safe.min(), safe.max(), Vector2(safe.x, safe.max().y), Vector2(safe.max().x, safe.y)}) {
    const glm::vec3 local = fromCanvas * glm::vec3(corner, 1.0f);
    low = glm::min(low, Vector2(local));
    high = glm::max(high, Vector2(local));
  }
  return rect.Intersect(UiRect::FromMinMax(low, high));
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const {
  // With 1080 pixels at scale 1.5, pixel row 0 becomes canvas y 720 and row 1080 becomes 0.
  return Vector2(pixels.x, screenSize_.y - pixels.y) / scale();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  const Vector2 scaled = canvasPoint * scale();
  return {scaled.x, screenSize_.y - scaled.y};
}

}  // namespace engine
