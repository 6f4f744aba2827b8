#include "engine/map/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float kFloorSlack = 1e-3f;  // metres

// Appends quad a b c d, given clockwise seen from outside, as two triangles.
void AddQuad(TriangleMesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Unit shapes stand on the origin: x and z in [-0.5, 0.5], y in [0, 1].

TriangleMesh MakeUnitBox() {
  TriangleMesh box;
  // Corner i has x = bit 0, y = bit 1, z = bit 2.
  for (uint32_t corner = 0; corner < 8; ++corner) {
    box.vertices.push_back(
        {(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 1.0f : 0.0f, (corner & 4) ? 0.5f : -0.5f});
  }
  AddQuad(box, 2, 6, 7, 3);  // top
  AddQuad(box, 0, 1, 5, 4);  // bottom
  AddQuad(box, 4, 5, 7, 6);  // +Z
  AddQuad(box, 0, 2, 3, 1);  // -Z
  AddQuad(box, 1, 3, 7, 5);  // +X
  AddQuad(box, 0, 4, 6, 2);  // -X
  return box;
}

TriangleMesh MakeUnitRamp() {
  TriangleMesh ramp;
  ramp.vertices = {
      {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f},
      {0.5f, 0.0f, 0.5f},   {-0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.5f},
  };
  AddQuad(ramp, 0, 1, 3, 2);                                    // bottom
  AddQuad(ramp, 2, 3, 5, 4);                                    // the high end, facing +Z
  AddQuad(ramp, 0, 4, 5, 1);                                    // the slope
  ramp.indices.insert(ramp.indices.end(), {0, 2, 4, 1, 5, 3});  // the two sides
  return ramp;
}

TriangleMesh MakeUnitCylinder() {
  TriangleMesh cylinder;
  constexpr auto kSides = static_cast<uint32_t>(kCylinderSides);
  // Bottom ring 0..n-1, top ring n..2n-1, then the two cap centres. Going round the ring turns
  // from +Z toward +X: clockwise seen from above.
  for (uint32_t ring = 0; ring < 2; ++ring) {
    for (uint32_t side = 0; side < kSides; ++side) {
      const double angle = 2.0 * std::numbers::pi * side / kSides;
      cylinder.vertices.push_back({static_cast<float>(0.5 * std::sin(angle)),
                                   static_cast<float>(ring),
                                   static_cast<float>(0.5 * std::cos(angle))});
    }
  }
  const uint32_t bottomCentre = 2 * kSides;
  const uint32_t topCentre = bottomCentre + 1;
  cylinder.vertices.push_back({0.0f, 0.0f, 0.0f});
  cylinder.vertices.push_back({0.0f, 1.0f, 0.0f});

  for (uint32_t side = 0; side < kSides; ++side) {
    const uint32_t next = (side + 1) % kSides;
    AddQuad(cylinder, side, next, kSides + next, kSides + side);
    cylinder.indices.insert(cylinder.indices.end(), {topCentre, kSides + side, kSides + next});
    cylinder.indices.insert(cylinder.indices.end(), {bottomCentre, next, side});
  }
  return cylinder;
}

const TriangleMesh& UnitMesh(SolidShape shape) {
  static const TriangleMesh kBox = MakeUnitBox();
  static const TriangleMesh kRamp = MakeUnitRamp();
  static const TriangleMesh kCylinder = MakeUnitCylinder();
  switch (shape) {
    case SolidShape::Ramp:
      return kRamp;
    case SolidShape::Cylinder:
      return kCylinder;
    case SolidShape::Box:
      break;
  }
  return kBox;
}

// A unit shape scaled to size, turned about the vertical (positive yaw takes +Z toward +X) and
// placed with its base centre at position.
TriangleMesh Place(const TriangleMesh& unit, Vector3 position, Vector3 size, float yaw) {
  const double yawRadians = static_cast<double>(yaw) * std::numbers::pi / 180.0;
  const auto sine = static_cast<float>(std::sin(yawRadians));
  const auto cosine = static_cast<float>(std::cos(yawRadians));

  TriangleMesh mesh;
  mesh.indices = unit.indices;
  mesh.vertices.reserve(unit.vertices.size());
  for (const Vector3& corner : unit.vertices) {
    const Vector3 local = corner * size;
    const Vector3 turned{local.x * cosine + local.z * sine, local.y,
                         local.z * cosine - local.x * sine};
    mesh.vertices.push_back(position + turned);
  }
  return mesh;
}

}  // namespace

TriangleMesh BuildSolidMesh(const MapSolid& solid) {
  return Place(UnitMesh(solid.shape), solid.position, solid.size, solid.yaw);
}

TriangleMesh BuildWaterSurface(const MapWater& water) {
  // The unit box's top face, corners in order round it.
  static const TriangleMesh kUnitSurface{
      {{-0.5f, 1.0f, -0.5f}, {-0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, -0.5f}},
      {0, 1, 2, 0, 2, 3}};
  return Place(kUnitSurface, water.position, water.size, water.yaw);
}

TriangleMesh BuildCollisionGeometry(const MapData& map) {
  TriangleMesh geometry;
  for (const MapSolid& solid : map.solids) {
    if (solid.collides) {
      geometry.Append(BuildSolidMesh(solid));
    }
  }
  return geometry;
}

std::optional<float> FloorTop(const MapData& map) {
  float lowestTop = std::numeric_limits<float>::max();
  for (const MapSolid& solid : map.solids) {
    lowestTop = std::min(lowestTop, solid.position.y + solid.size.y);
  }
  const bool reachedBelow =
      std::any_of(map.solids.begin(), map.solids.end(), [&](const MapSolid& solid) {
        return solid.position.y + solid.size.y > lowestTop + kFloorSlack &&
               solid.position.y < lowestTop - kFloorSlack;
      });
  return reachedBelow ? std::nullopt : std::optional<float>(lowestTop);
}

bool IsFloor(const MapSolid& solid, std::optional<float> floorTop) {
  return floorTop && solid.position.y + solid.size.y <= *floorTop + kFloorSlack;
}

}  // namespace engine
