#include "content/ui/AppIcon.h"

#include <algorithm>
#include <utility>

#include "engine/ui/VectorPainter.h"

namespace content {

using engine::Paint;
using engine::Vector2;
using engine::Vector4;

void PaintAppIcon(engine::VectorPainter& p) {
  // Drawn on a 96-unit grid and scaled to the cell, with lines never thinner than a pixel so
  // the 16-pixel icon still shows the ring.
  const float s = std::min(p.size().x, p.size().y) / 96.0f;
  const auto at = [s](float x, float y) { return Vector2(x * s, y * s); };
  const float minLine = 1.0f;

  p.FillRoundedRect(at(2, 2), at(94, 94), 20 * s,
                    Paint::Linear(at(48, 2), Vector4(0.16f, 0.36f, 0.55f, 1.0f), at(48, 94),
                                  Vector4(0.05f, 0.10f, 0.20f, 1.0f)));
  // A soft glow behind the sight, then the ring and its four ticks.
  p.FillCircle(at(48, 50), 34 * s,
               Paint::Radial(at(48, 50), 6 * s, Vector4(1.0f, 0.55f, 0.20f, 0.55f), 34 * s,
                             Vector4(1.0f, 0.55f, 0.20f, 0.0f)));
  const Vector4 white(0.96f, 0.97f, 1.0f, 1.0f);
  const float ring = std::max(6 * s, minLine);
  p.FillRing(at(48, 50), 29 * s, 29 * s - ring, Paint::Solid(white));
  const float tick = std::max(6 * s, minLine);
  for (auto [from, to] : {std::pair{at(48, 10), at(48, 30)},
                          {at(48, 70), at(48, 90)},
                          {at(8, 50), at(28, 50)},
                          {at(68, 50), at(88, 50)}}) {
    p.StrokeLine(from, to, tick, Paint::Solid(white));
  }
  p.FillCircle(at(48, 50), std::max(6 * s, 1.5f), Paint::Solid(Vector4(1.0f, 0.35f, 0.15f, 1.0f)));
}

engine::Texture AppIconPicture(int side) {
  engine::Texture icon;
  icon.width = side;
  icon.height = side;
  icon.pixels.assign(static_cast<size_t>(side) * side * 4, 0);
  const auto length = static_cast<float>(side);
  engine::VectorPainter painter(icon, engine::UiRect{0.0f, 0.0f, length, length});
  PaintAppIcon(painter);
  return icon;
}

}  // namespace content
