/*
 * Each late update converts a widget's rectangle to screen fractions and writes them to the
 * camera's viewport.
 */
#include "content/ui/RectViewport.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace content {

engine::Vector4 RectViewport::Viewport() const {
  const engine::RectTransform* widget = rect.Get();
  const engine::Canvas* canvas = widget != nullptr ? widget->canvas() : nullptr;
  // Without a widget or its canvas there is no screen size to divide by, so the viewport is empty.
  if (canvas == nullptr) {
    return {0.0f, 0.0f, 0.0f, 0.0f};
  }
  const engine::Vector2 screen = canvas->screenSize();
  const engine::UiRect local = widget->rect();
  // Screen pixels run y down; viewports y up.
  const engine::Vector2 a = widget->LocalToScreen(local.min());
  const engine::Vector2 b = widget->LocalToScreen(local.max());
  const float left = std::min(a.x, b.x) / screen.x;
  const float right = std::max(a.x, b.x) / screen.x;
  // The larger pixel y is the lower edge: on a screen 1000 high, 300 to 800 gives bottom 0.2 and
  // top 0.7.
  const float bottom = 1.0f - std::max(a.y, b.y) / screen.y;
  const float top = 1.0f - std::min(a.y, b.y) / screen.y;
  return {left, bottom, right - left, top - bottom};
}

void RectViewport::LateUpdate() {
  if (engine::Camera* view = camera.Get()) {
    view->viewport = Viewport();
  }
}

}  // namespace content
