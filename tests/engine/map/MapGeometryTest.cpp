/*
 * Checks the triangle meshes built for map solids, water and collision. Small shapes are built,
 * then measured by bounding box, triangle count, winding and shared edges. A position is the
 * centre of the base, a size is the full extent, and yaw turns the shape in degrees about the
 * vertical axis.
 */
#include <algorithm>
#include <map>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include "engine/map/MapGeometry.h"
#include "engine/math/MathExpect.h"

namespace engine {
namespace {

struct Bounds {
  Vector3 min;
  Vector3 max;
};

// Starts from the first vertex, so the box doesn't take in an origin the mesh never touches. An
// empty mesh makes at(0) throw.
Bounds BoundsOf(const TriangleMesh& mesh) {
  Bounds bounds{mesh.vertices.at(0), mesh.vertices.at(0)};
  for (const Vector3& vertex : mesh.vertices) {
    bounds.min = glm::min(bounds.min, vertex);
    bounds.max = glm::max(bounds.max, vertex);
  }
  return bounds;
}

MapSolid Solid(SolidShape shape, Vector3 position, Vector3 size, float yaw = 0.0f) {
  MapSolid solid;
  solid.shape = shape;
  solid.position = position;
  solid.size = size;
  solid.yaw = yaw;
  return solid;
}

TEST(MapGeometryTest, BoxStandsOnItsPositionWithTwelveTriangles) {
  const TriangleMesh box = BuildSolidMesh(Solid(SolidShape::Box, {1, 2, 3}, {4, 1, 2}));

  EXPECT_EQ(box.TriangleCount(), 12u);
  // x spans 1 - 2 to 1 + 2 and z spans 3 - 1 to 3 + 1, but y runs up from 2 to 3.
  const Bounds bounds = BoundsOf(box);
  EXPECT_TRUE(VectorNear(bounds.min, {-1, 2, 2}));
  EXPECT_TRUE(VectorNear(bounds.max, {3, 3, 4}));
}

TEST(MapGeometryTest, YawTurnsForwardTowardRight) {
  // A quarter turn swaps the footprint's axes...
  const Bounds turned = BoundsOf(BuildSolidMesh(Solid(SolidShape::Box, {0, 0, 0}, {4, 1, 2}, 90)));
  EXPECT_TRUE(VectorNear(turned.min, {-1, 0, -2}));
  EXPECT_TRUE(VectorNear(turned.max, {1, 1, 2}));

  // ...and a ramp that rises toward +Z unturned rises toward +X.
  const TriangleMesh ramp = BuildSolidMesh(Solid(SolidShape::Ramp, {0, 0, 0}, {2, 1, 4}, 90));
  for (const Vector3& vertex : ramp.vertices) {
    // Picks the top edge of the ramp, which is 1 high and 4 long. Once turned, that edge lies at x
    // = 4 / 2.
    if (vertex.y > 0.5f) {
      EXPECT_NEAR(vertex.x, 2.0f, 1e-5f) << Describe(vertex);
    }
  }
}

struct ShapeCase {
  SolidShape shape;
  const char* label;
  size_t triangles;
};

void PrintTo(const ShapeCase& shapeCase, std::ostream* out) {
  *out << shapeCase.label;
}

class SolidShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every edge is walked once each way: the surface is closed and all triangles agree on winding.
TEST_P(SolidShapeTest, IsClosedAndWoundClockwiseFromOutside) {
  const TriangleMesh mesh = BuildSolidMesh(Solid(GetParam().shape, {5, -1, 2}, {3, 2, 1.5f}, 37));
  ASSERT_EQ(mesh.TriangleCount(), GetParam().triangles);

  // The mean of the vertices lies inside a convex solid, so an outward normal points away from it.
  Vector3 centre{0.0f};
  for (const Vector3& vertex : mesh.vertices) {
    centre += vertex / static_cast<float>(mesh.vertices.size());
  }

  // Keyed by index and not by position, so faces must share vertices: a corner stored twice would
  // leave its edges without a partner.
  std::map<std::pair<uint32_t, uint32_t>, int> edgeUses;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    ++edgeUses[{a, b}];
    ++edgeUses[{b, c}];
    ++edgeUses[{c, a}];
    // Clockwise seen from the front in a left-handed world: (b - a) x (c - a) points out.
    const Vector3 pa = mesh.vertices[a], pb = mesh.vertices[b], pc = mesh.vertices[c];
    const Vector3 normal = glm::cross(pb - pa, pc - pa);
    EXPECT_GT(glm::dot(normal, (pa + pb + pc) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
  }
  for (const auto& [edge, uses] : edgeUses) {
    EXPECT_EQ(uses, 1) << edge.first << "-" << edge.second;
    EXPECT_EQ(edgeUses.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
  }
}

// The ramp has two triangles each for base, back and slope and one for each side, 8 in all. The
// cylinder has two per side on the wall and one per side on each cap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SolidShapeTest,
    ::testing::Values(ShapeCase{SolidShape::Box, "Box", 12}, ShapeCase{SolidShape::Ramp, "Ramp", 8},
                      ShapeCase{SolidShape::Cylinder, "Cylinder", 4 * kCylinderSides}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST(MapGeometryTest, RampRisesAlongLocalForward) {
  const TriangleMesh ramp = BuildSolidMesh(Solid(SolidShape::Ramp, {0, 1, 0}, {2, 3, 4}));
  for (const Vector3& vertex : ramp.vertices) {
    if (vertex.y > 1.0f) {
      // x is compared with itself and so left free. The top edge is at y = 1 + 3 and z = 4 / 2.
      EXPECT_TRUE(VectorNear(vertex, {vertex.x, 4, 2})) << Describe(vertex);
    }
  }
  EXPECT_TRUE(VectorNear(BoundsOf(ramp).max, {1, 4, 2}));
}

TEST(MapGeometryTest, CylinderSizeIsDiameterHeightDiameter) {
  const TriangleMesh cylinder = BuildSolidMesh(Solid(SolidShape::Cylinder, {0, 0, 0}, {2, 3, 2}));
  for (const Vector3& vertex : cylinder.vertices) {
    const float radius = glm::length(Vector2(vertex.x, vertex.z));
    // Radius 0 is the centre of a cap, and the other vertices sit on the rim at half the diameter
    // of 2.
    EXPECT_TRUE(radius < 1e-6f || std::abs(radius - 1.0f) < 1e-5f) << Describe(vertex);
  }
  const Bounds bounds = BoundsOf(cylinder);
  EXPECT_TRUE(VectorNear(bounds.min, {-1, 0, -1}));
  EXPECT_TRUE(VectorNear(bounds.max, {1, 3, 1}));
}

TEST(MapGeometryTest, CollisionGeometryHoldsOnlyCollidingSolids) {
  MapData map;
  map.solids.push_back(Solid(SolidShape::Box, {0, 0, 0}, {1, 1, 1}));
  map.solids.push_back(Solid(SolidShape::Cylinder, {0, 0, 5}, {1, 1, 1}));
  map.solids.push_back(Solid(SolidShape::Box, {50, 0, 0}, {1, 1, 1}));
  // Left in, this box would push the largest x to 50.5.
  map.solids.back().collides = false;

  const TriangleMesh geometry = BuildCollisionGeometry(map);

  EXPECT_EQ(geometry.TriangleCount(), 12u + 4u * kCylinderSides);
  const Bounds bounds = BoundsOf(geometry);
  EXPECT_TRUE(VectorNear(bounds.min, {-0.5f, 0, -0.5f}));
  EXPECT_TRUE(VectorNear(bounds.max, {0.5f, 1, 5.5f}));
  // Joining meshes means shifting a later solid's indices past the vertices already there. An
  // index beyond the end would read outside the array.
  for (uint32_t index : geometry.indices) {
    ASSERT_LT(index, geometry.vertices.size());
  }
}

TEST(MapGeometryTest, WaterSurfaceIsItsTurnedTopFaceFacingUpAndCollidesWithNothing) {
  MapWater water;
  water.position = {2, -3, 1};
  water.size = {4, 2.5f, 2};
  water.yaw = 90;

  // The surface lies at -3 + 2.5 = -0.5. The quarter turn makes the 4 by 2 footprint 2 by 4, so x
  // spans 2 - 1 to 2 + 1 and z spans 1 - 2 to 1 + 2.
  const TriangleMesh surface = BuildWaterSurface(water);

  ASSERT_EQ(surface.TriangleCount(), 2u);
  const Bounds bounds = BoundsOf(surface);
  EXPECT_TRUE(VectorNear(bounds.min, {1, -0.5f, -1}));
  EXPECT_TRUE(VectorNear(bounds.max, {3, -0.5f, 3}));
  for (size_t i = 0; i < surface.indices.size(); i += 3) {
    const Vector3 a = surface.vertices[surface.indices[i]];
    const Vector3 b = surface.vertices[surface.indices[i + 1]];
    const Vector3 c = surface.vertices[surface.indices[i + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3;
  }

  MapData map;
  map.water.push_back(water);
  EXPECT_EQ(BuildCollisionGeometry(map).TriangleCount(), 0u);
}

}  // namespace
}  // namespace engine
