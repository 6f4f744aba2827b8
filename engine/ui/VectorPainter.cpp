/*
 * Rasterises shapes into one rectangle of a texture's pixel bytes by asking a signed distance at
 * each pixel centre. The Fill and Stroke methods turn their geometry into a distance function and
 * a bounding box and end in FillShape, which lays down the drop shadow, if one is set, and then
 * the shape. Both passes go through Cover, which clips to the cell and blends or erases. Shapes
 * mix with what is already there, so call order is stacking order.
 */
#include "engine/ui/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/MathUtil.h"
#include "engine/ui/UiAtlas.h"

namespace engine {
namespace {

float SegmentDistance(Vector2 point, Vector2 from, Vector2 to) {
  const Vector2 along = to - from;
  const float lengthSquared = glm::dot(along, along);
  // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), point (13,4) gives t =
  // 1.3, cut to 1, and a distance of 5. A segment of no length takes t = 0, which avoids 0/0.
  const float t =
      lengthSquared > 0.0f ? Clamp01(glm::dot(point - from, along) / lengthSquared) : 0.0f;
  return glm::length(point - (from + along * t));
}

float RoundedRectDistance(Vector2 point, Vector2 min, Vector2 max, float radius) {
  const Vector2 centre = (min + max) * 0.5f;
  const Vector2 half = (max - min) * 0.5f;
  // A radius over half the shorter side is cut to it: a 40 by 20 box with radius 50 gets corners
  // of 10.
  const float corner = std::min(radius, std::min(half.x, half.y));
  // Measured from the box shrunk by the corner radius. For a box from (0,0) to (20,10) with radius
  // 2, point (25,5) gives q = (7,-3), so the result is 7 + 0 - 2 = 5.
  const Vector2 q = glm::abs(point - centre) - half + Vector2(corner);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// Even-odd inside test and distance to the nearest edge.
float PolygonDistance(Vector2 point, std::span<const Vector2> points) {
  float nearest = kInfinity;
  bool inside = false;
  // Starting with the last point as the previous one includes the closing edge.
  for (size_t index = 0, previous = points.size() - 1; index < points.size(); previous = index++) {
    const Vector2 a = points[index];
    const Vector2 b = points[previous];
    nearest = std::min(nearest, SegmentDistance(point, a, b));
    // Counts the edges crossed going right from the point. A horizontal edge has both ends on the
    // same side, so it never reaches the division by b.y - a.y.
    if ((a.y > point.y) != (b.y > point.y) &&
        point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside ? -nearest : nearest;
}

Vector4 PaintAt(const Paint& paint, Vector2 point) {
  if (!paint.gradient) {
    return paint.colour;
  }
  if (paint.radial) {
    // The floor keeps equal radii from dividing by zero; the gradient then becomes a hard step.
    const float span = std::max(paint.toRadius - paint.fromRadius, 1e-6f);
    const float t = Clamp01((glm::length(point - paint.from) - paint.fromRadius) / span);
    return glm::mix(paint.colour, paint.toColour, t);
  }
  const Vector2 along = paint.to - paint.from;
  const float lengthSquared = std::max(glm::dot(along, along), 1e-6f);
  const float t = Clamp01(glm::dot(point - paint.from, along) / lengthSquared);
  return glm::mix(paint.colour, paint.toColour, t);
}

// Straight-alpha "over" in place.
void BlendOver(uint8_t* pixel, Vector4 colour, float coverage) {
  const float sourceAlpha = colour.w * coverage;
  if (sourceAlpha <= 0.0f) {
    return;
  }
  const float destinationAlpha = pixel[3] / 255.0f;
  const float outAlpha = sourceAlpha + destinationAlpha * (1.0f - sourceAlpha);
  for (int channel = 0; channel < 3; ++channel) {
    const float destination = pixel[channel] / 255.0f;
    // The colours are weighted by alpha and divided by the resulting alpha. White at half coverage
    // over an empty pixel stays 255 with alpha 128, so soft edges do not darken.
    const float mixed =
        (colour[channel] * sourceAlpha + destination * destinationAlpha * (1.0f - sourceAlpha)) /
        std::max(outAlpha, 1e-6f);
    pixel[channel] = static_cast<uint8_t>(std::lround(Clamp01(mixed) * 255.0f));
  }
  pixel[3] = static_cast<uint8_t>(std::lround(Clamp01(outAlpha) * 255.0f));
}

}  // namespace

// The texture is held by reference and must outlive the painter.
VectorPainter::VectorPainter(Texture& target, const UiRect& cell) : target_(target), cell_(cell) {}

void VectorPainter::Cover(const std::function<float(Vector2)>& coverage, Vector2 boundsMin,
                          Vector2 boundsMax, const Paint& paint) {
  // Clipping to the cell stops shadows and soft edges from spilling into neighbouring cells of the
  // atlas.
  const int left = std::max(0, static_cast<int>(std::floor(boundsMin.x)));
  const int top = std::max(0, static_cast<int>(std::floor(boundsMin.y)));
  const int right =
      std::min(static_cast<int>(cell_.width), static_cast<int>(std::ceil(boundsMax.x)));
  const int bottom =
      std::min(static_cast<int>(cell_.height), static_cast<int>(std::ceil(boundsMax.y)));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const Vector2 point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float amount = coverage(point);
      if (amount <= 0.0f) {
        continue;
      }
      // Shapes work in cell coordinates; the cell's place in the texture is added here alone, at
      // four bytes a pixel.
      uint8_t* pixel = &target_.pixels[(static_cast<size_t>(cell_.y + y) * target_.width +
                                        static_cast<size_t>(cell_.x + x)) *
                                       4];
      // Erasing scales down alpha and leaves the colour bytes: coverage 0.25 turns alpha 200 into
      // 150.
      if (paint.erase) {
        pixel[3] = static_cast<uint8_t>(std::lround(pixel[3] * (1.0f - Clamp01(amount))));
      } else {
        BlendOver(pixel, PaintAt(paint, point), Clamp01(amount));
      }
    }
  }
}

void VectorPainter::FillShape(const std::function<float(Vector2)>& distance, Vector2 boundsMin,
                              Vector2 boundsMax, const Paint& paint) {
  if (shadow_.has_value() && !paint.erase) {
    const DropShadow shadow = *shadow_;
    // Smoothstep needs two different edges, so a blur of zero is raised to half a pixel.
    const float blur = std::max(shadow.blur, 0.5f);
    Cover(
        [&](Vector2 point) {
          // Looking up the distance at the point less the offset moves the shadow by plus the
          // offset.
          const float d = distance(point - shadow.offset);
          return 1.0f - glm::smoothstep(-blur, blur, d);
        },
        boundsMin + shadow.offset - Vector2(blur), boundsMax + shadow.offset + Vector2(blur),
        Paint::Solid(shadow.colour));
  }
  // Coverage is 0.5 on the edge, full half a pixel inside and zero half a pixel outside, so
  // distances must be in pixels. The extra pixel of bounds makes room for the outer half.
  Cover([&](Vector2 point) { return Clamp01(0.5f - distance(point)); }, boundsMin - Vector2(1.0f),
        boundsMax + Vector2(1.0f), paint);
}

void VectorPainter::FillRoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint) {
  FillShape([=](Vector2 p) { return RoundedRectDistance(p, min, max, radius); }, min, max, paint);
}

void VectorPainter::FillCircle(Vector2 centre, float radius, const Paint& paint) {
  FillShape([=](Vector2 p) { return glm::length(p - centre) - radius; }, centre - Vector2(radius),
            centre + Vector2(radius), paint);
}

void VectorPainter::FillRing(Vector2 centre, float outerRadius, float innerRadius,
                             const Paint& paint) {
  FillShape(
      [=](Vector2 p) {
        const float d = glm::length(p - centre);
        // Inside means within the outer circle and beyond the inner one: radii 10 and 6 give -2 at
        // distance 8 and 2 at distance 4.
        return std::max(d - outerRadius, innerRadius - d);
      },
      centre - Vector2(outerRadius), centre + Vector2(outerRadius), paint);
}

void VectorPainter::FillPolygon(std::span<const Vector2> points, const Paint& paint) {
  if (points.size() < 3) {
    return;
  }
  Vector2 low = points[0];
  Vector2 high = points[0];
  for (Vector2 point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  std::vector<Vector2> kept(points.begin(), points.end());
  FillShape([kept](Vector2 p) { return PolygonDistance(p, kept); }, low, high, paint);
}

void VectorPainter::FillPie(Vector2 centre, float radius, float fromDegrees, float toDegrees,
                            const Paint& paint) {
  std::vector<Vector2> points{centre};
  // One step for each six degrees, and at least two: 90 degrees makes 15 steps, so 16 arc points
  // plus the centre.
  const int steps = std::max(2, static_cast<int>(std::abs(toDegrees - fromDegrees) / 6.0f));
  for (int step = 0; step <= steps; ++step) {
    const float degrees = Lerp(fromDegrees, toDegrees, static_cast<float>(step) / steps);
    const float radians = degrees * kDeg2Rad;
    points.push_back(centre + Vector2(std::sin(radians), -std::cos(radians)) * radius);
  }
  FillPolygon(points, paint);
}

void VectorPainter::StrokeLine(Vector2 from, Vector2 to, float width, const Paint& paint) {
  const float half = width * 0.5f;
  FillShape([=](Vector2 p) { return SegmentDistance(p, from, to) - half; },
            glm::min(from, to) - Vector2(half), glm::max(from, to) + Vector2(half), paint);
}

void VectorPainter::StrokePolyline(std::span<const Vector2> points, float width, bool closed,
                                   const Paint& paint) {
  if (points.size() < 2) {
    return;
  }
  std::vector<Vector2> kept(points.begin(), points.end());
  Vector2 low = kept[0];
  Vector2 high = kept[0];
  for (Vector2 point : kept) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  const float half = width * 0.5f;
  FillShape(
      [kept, closed, half](Vector2 p) {
        // Taking the nearest segment makes one shape of the whole line, so translucent paint does
        // not double where segments meet, and the joints are round.
        float nearest = kInfinity;
        for (size_t index = 0; index + 1 < kept.size(); ++index) {
          nearest = std::min(nearest, SegmentDistance(p, kept[index], kept[index + 1]));
        }
        if (closed) {
          nearest = std::min(nearest, SegmentDistance(p, kept.back(), kept.front()));
        }
        return nearest - half;
      },
      low - Vector2(half), high + Vector2(half), paint);
}

void VectorPainter::StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width,
                                      const Paint& paint) {
  const float half = width * 0.5f;
  // The absolute value turns the outline into a band centred on it: width 4 reaches 2 pixels to
  // each side, hence the wider bounds.
  FillShape([=](Vector2 p) { return std::abs(RoundedRectDistance(p, min, max, radius)) - half; },
            min - Vector2(half), max + Vector2(half), paint);
}

std::optional<UiRect> PaintAtlasCell(UiAtlas& atlas, int width, int height,
                                     std::function<void(VectorPainter&)> paint) {
  // Each run of the callback gets a fresh painter, so no shadow setting carries over from an
  // earlier painting.
  return atlas.Allocate(width, height,
                        [paint = std::move(paint)](Texture& texture, const UiRect& cell) {
                          VectorPainter painter(texture, cell);
                          paint(painter);
                        });
}

}  // namespace engine
