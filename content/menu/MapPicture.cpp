/*
 * Turns a map file into a small top-down picture held as a sprite in the shared atlas. MapPicture
 * looks in its cache, loads the map on a miss and hands the atlas a paint callback; PaintPlan does
 * the drawing when that callback runs. It goes over the solids twice: first for the plan's bounds
 * and the range of tops, then to draw with the scale and shades these give. MapTitle stands apart
 * and rewrites a map's name for display.
 */
#include "content/menu/MapPicture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "content/ContentPaths.h"
#include "engine/map/MapLoader.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

constexpr int kWidth = 360;  // atlas pixels
constexpr int kHeight = 220;
constexpr float kMargin = 8.0f;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// The four corners of a footprint centred at (x, z), turned by yaw (plan coordinates).
std::array<Vector2, 4> Footprint(Vector3 position, Vector3 size, float yaw) {
  // At yaw 90 the cosine is 0 and the sine 1, so halfX points along -Z and halfZ along +X: a 4 by
  // 2 box then covers 2 along X and 4 along Z.
  const float turn = yaw * kDegreesToRadians;
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  const Vector2 halfX{c * size.x * 0.5f, -s * size.x * 0.5f};
  const Vector2 halfZ{s * size.z * 0.5f, c * size.z * 0.5f};
  const Vector2 centre{position.x, position.z};
  // The corners go round the outline, so they can be filled as a polygon as they stand, and
  // corners 0 and 2 are opposite, which the cylinder's centre in PaintPlan relies on.
  return {centre - halfX - halfZ, centre + halfX - halfZ, centre + halfX + halfZ,
          centre - halfX + halfZ};
}

struct Plan {
  // Starts inside out, so the first point included sets both min and max.
  Vector2 min{1e9f};
  Vector2 max{-1e9f};
  float scale = 1.0f;  // pixels per metre

  void Include(Vector2 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  // North (+Z) up, east (+X) right, the plan centred in the cell.
  Vector2 ToPixels(Vector2 point) const {
    const Vector2 middle = (min + max) * 0.5f;
    // Pixel y grows downwards, hence the minus: at 4 pixels per metre a point 10 m north of the
    // middle lands at 110 - 40 = 70.
    return {kWidth * 0.5f + (point.x - middle.x) * scale,
            kHeight * 0.5f - (point.y - middle.y) * scale};
  }
};

Vector4 Colour(const engine::MapData& map, const std::string& material, float shade) {
  for (const engine::MapMaterial& entry : map.materials) {
    if (entry.name == material) {
      // The shade can reach 1.15, so a bright colour has to be held to 1.
      return Vector4(glm::clamp(entry.colour * shade, Vector3(0.0f), Vector3(1.0f)), 1.0f);
    }
  }
  // A material the map does not list is drawn grey, so the solid still shows.
  return Vector4(Vector3(0.5f * shade), 1.0f);
}

void PaintPlan(engine::VectorPainter& paint, const engine::MapData& map) {
  Plan plan;
  float lowest = 1e9f;
  float highest = -1e9f;
  for (const engine::MapSolid& solid : map.solids) {
    for (Vector2 corner : Footprint(solid.position, solid.size, solid.yaw)) {
      plan.Include(corner);
    }
    lowest = std::min(lowest, solid.position.y + solid.size.y);
    highest = std::max(highest, solid.position.y + solid.size.y);
  }
  // At least a metre each way, so a map without extent does not divide by zero.
  const Vector2 extent = glm::max(plan.max - plan.min, Vector2(1.0f));
  // The tighter axis decides, so the plan fits whole and keeps its proportions: 86 by 40 m gives
  // 344 / 86 = 4 against 204 / 40 = 5.1, hence 4.
  plan.scale = std::min((kWidth - 2 * kMargin) / extent.x, (kHeight - 2 * kMargin) / extent.y);

  paint.FillRoundedRect({0, 0}, {kWidth, kHeight}, 10.0f,
                        engine::Paint::Solid(Vector4(map.sky.groundColour * 0.6f, 1.0f)));
  // Lower tops first, so what stands higher covers what lies under it.
  std::vector<const engine::MapSolid*> solids;
  for (const engine::MapSolid& solid : map.solids) {
    solids.push_back(&solid);
  }
  // Stable, so solids with equal tops keep the map's own order.
  std::stable_sort(solids.begin(), solids.end(), [](const auto* a, const auto* b) {
    return a->position.y + a->size.y < b->position.y + b->size.y;
  });
  // The floor of half a metre keeps a flat map from dividing by zero; its solids then get height 0
  // and shade 0.55.
  const float span = std::max(highest - lowest, 0.5f);
  for (const engine::MapSolid* solid : solids) {
    const float height = (solid->position.y + solid->size.y - lowest) / span;
    const Vector4 colour = Colour(map, solid->material, 0.55f + 0.6f * height);
    std::array<Vector2, 4> corners = Footprint(solid->position, solid->size, solid->yaw);
    for (Vector2& corner : corners) {
      corner = plan.ToPixels(corner);
    }
    if (solid->shape == engine::SolidShape::Cylinder) {
      const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
      // The mean of the two half-sizes, in pixels: a 2 by 4 m solid gets a radius of 1.5 m.
      paint.FillCircle(centre, 0.25f * (solid->size.x + solid->size.z) * plan.scale,
                       engine::Paint::Solid(colour));
    } else {
      paint.FillPolygon(corners, engine::Paint::Solid(colour));
    }
  }
  for (const engine::MapWater& water : map.water) {
    std::array<Vector2, 4> corners = Footprint(water.position, water.size, water.yaw);
    for (Vector2& corner : corners) {
      corner = plan.ToPixels(corner);
    }
    paint.FillPolygon(corners, engine::Paint::Solid({0.20f, 0.42f, 0.62f, 0.85f}));
  }
}

}  // namespace

engine::Sprite MapPicture(const std::string& mapName) {
  static std::map<std::string, engine::Sprite> painted;
  if (auto found = painted.find(mapName); found != painted.end()) {
    return found->second;
  }
  engine::Sprite sprite;
  auto map = engine::LoadMap(MapFile(mapName));
  if (map) {
    engine::UiAtlas& atlas = engine::UiAtlas::Shared();
    // The plan is painted, when it is first drawn, from the map just read; should the atlas
    // paint it again after a low-memory drop, the map is read from its file again rather than
    // kept for the picture.
    auto loaded = std::make_shared<engine::MapData>(std::move(map.Value()));
    // The callback can run long after this call, so it holds its own copy of the name; mutable
    // lets it release the loaded map after the first painting.
    const auto cell = engine::PaintAtlasCell(
        atlas, kWidth, kHeight, [mapName, loaded](engine::VectorPainter& paint) mutable {
          if (loaded != nullptr) {
            PaintPlan(paint, *loaded);
            loaded.reset();
          } else if (auto reread = engine::LoadMap(MapFile(mapName))) {
            PaintPlan(paint, reread.Value());
          }
        });
    if (cell) {
      sprite = atlas.MakeSprite(*cell);
    }
  }
  // A failure is stored too, as an empty sprite, so a map that cannot be read is not tried again.
  painted.emplace(mapName, sprite);
  return sprite;
}

std::string MapTitle(const std::string& mapName) {
  std::string title;
  bool startOfWord = true;
  for (char letter : mapName) {
    if (letter == '-' || letter == '_') {
      title += ' ';
      startOfWord = true;
      continue;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    // Letters after the first keep their case.
    title +=
        startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
    startOfWord = false;
  }
  return title;
}

}  // namespace content
