#pragma once

#include <functional>
#include <optional>
#include <span>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiRect.h"

namespace engine {

// How a shape is coloured: a solid colour, a linear gradient between two points, or a radial
// one between two distances from a centre.
struct Paint {
  Vector4 colour{1.0f};
  bool gradient = false;
  Vector2 from{0.0f};  // where the gradient has `colour`; a radial gradient's centre
  Vector2 to{0.0f};    // where it has `toColour`
  Vector4 toColour{1.0f};
  bool erase = false;  // cut the shape out of what is drawn instead (holes, key slots)
  // A radial gradient has `colour` up to `fromRadius` from its centre and `toColour` from
  // `toRadius` on (pixels).
  bool radial = false;
  float fromRadius = 0.0f;
  float toRadius = 0.0f;

  static Paint Solid(Vector4 colour) { return Paint{colour}; }
  static Paint Linear(Vector2 from, Vector4 fromColour, Vector2 to, Vector4 toColour) {
    return Paint{fromColour, true, from, to, toColour};
  }
  static Paint Radial(Vector2 centre, float fromRadius, Vector4 fromColour, float toRadius,
                      Vector4 toColour) {
    return Paint{fromColour, true, centre, centre, toColour, false, true, fromRadius, toRadius};
  }
  static Paint Eraser() { return Paint{Vector4(0.0f), false, {}, {}, Vector4(0.0f), true}; }
};

// A soft dark copy of each following shape, offset and blurred, drawn under it.
struct DropShadow {
  Vector2 offset{0.0f, 3.0f};  // pixels, y down
  float blur = 4.0f;           // pixels of soft edge
  Vector4 colour{0.0f, 0.0f, 0.0f, 0.45f};
};

// Draws anti-aliased vector shapes into a rectangle of a texture (an atlas cell), for icons
// and panels made at start-up. Coordinates are pixels from the cell's top-left corner, y
// down. Each shape is a signed distance function, so edges are smooth at any size.
class VectorPainter {
 public:
  VectorPainter(Texture& target, const UiRect& cell);

  void SetShadow(const DropShadow& shadow) { shadow_ = shadow; }
  void ClearShadow() { shadow_.reset(); }

  void FillRoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint);
  void FillCircle(Vector2 centre, float radius, const Paint& paint);
  void FillRing(Vector2 centre, float outerRadius, float innerRadius, const Paint& paint);
  // A closed polygon, filled by the even-odd rule (either winding).
  void FillPolygon(std::span<const Vector2> points, const Paint& paint);
  // A pie slice, angles in degrees clockwise from straight up.
  void FillPie(Vector2 centre, float radius, float fromDegrees, float toDegrees,
               const Paint& paint);
  // A line with round caps.
  void StrokeLine(Vector2 from, Vector2 to, float width, const Paint& paint);
  void StrokePolyline(std::span<const Vector2> points, float width, bool closed,
                      const Paint& paint);
  void StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, const Paint& paint);

  // The shape given by a signed distance (pixels, negative inside) over a bounding box.
  void FillShape(const std::function<float(Vector2)>& distance, Vector2 boundsMin,
                 Vector2 boundsMax, const Paint& paint);

  Vector2 size() const { return {cell_.width, cell_.height}; }

 private:
  void Cover(const std::function<float(Vector2)>& coverage, Vector2 boundsMin, Vector2 boundsMax,
             const Paint& paint);

  Texture& target_;
  UiRect cell_;
  std::optional<DropShadow> shadow_;
};

class UiAtlas;

// Paints a new cell of `width` by `height` pixels in the atlas and marks the atlas changed;
// the cell, to make sprites of, or none when the atlas is full. The atlas keeps `paint` to
// paint the cell again after a low-memory drop, so it captures what it draws by value.
std::optional<UiRect> PaintAtlasCell(UiAtlas& atlas, int width, int height,
                                     std::function<void(VectorPainter&)> paint);

}  // namespace engine
