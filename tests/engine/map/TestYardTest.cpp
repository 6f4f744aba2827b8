/*
 * Loads the test yard map and checks that it still offers what other tests depend on. One test
 * compares its size, point sets, materials and collider shapes with fixed expectations. The other
 * takes each spawn or patrol point and asks whether spots just below and above it lie inside a
 * colliding solid, which is decided by moving the spot into the solid's own unit-sized frame.
 */
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/map/MapLoader.h"
#include "engine/math/MathExpect.h"

namespace engine {
namespace {

// The yard that tests and benchmarks play on: these are the things they count on.

MapData LoadTestYard() {
  // A failed load is reported here and an empty map returned. The headroom test would then have no
  // points to loop over, so this check is what makes it fail.
  Result<MapData> map = LoadMap(std::string(SKIRMISH_CONTENT_DIR) + "/maps/test-yard.json");
  EXPECT_TRUE(map) << map.Error();
  return map ? map.Value() : MapData{};
}

// Whether point lies strictly inside the solid.
bool Inside(const MapSolid& solid, Vector3 point) {
  const double yawRadians = static_cast<double>(solid.yaw) * std::numbers::pi / 180.0;
  const auto sine = static_cast<float>(std::sin(yawRadians));
  const auto cosine = static_cast<float>(std::cos(yawRadians));
  const Vector3 offset = point - solid.position;
  // Undoes the solid's yaw, then scales by its size. With yaw 90 an offset of (1, 0, 0) becomes
  // (0, 0, 1) before scaling. Position is the centre of the base, so inside means x and z within
  // ±0.5 and y between 0 and 1.
  const Vector3 local =
      Vector3{offset.x * cosine - offset.z * sine, offset.y, offset.z * cosine + offset.x * sine} /
      solid.size;
  if (local.y <= 0.0f || local.y >= 1.0f) {
    return false;
  }
  switch (solid.shape) {
    case SolidShape::Box:
      return std::abs(local.x) < 0.5f && std::abs(local.z) < 0.5f;
    case SolidShape::Ramp:
      // The slope climbs along local z, from height 0 at z = -0.5 to full height at z = 0.5; at z
      // = 0 only points below half height are inside.
      return std::abs(local.x) < 0.5f && std::abs(local.z) < 0.5f && local.y < local.z + 0.5f;
    case SolidShape::Cylinder:
      return local.x * local.x + local.z * local.z < 0.25f;
  }
  return false;
}

bool InsideAnyCollider(const MapData& map, Vector3 point) {
  for (const MapSolid& solid : map.solids) {
    if (solid.collides && Inside(solid, point)) {
      return true;
    }
  }
  return false;
}

TEST(TestYardTest, HasTheGeometryAndPointSetsTestsRelyOn) {
  const MapData yard = LoadTestYard();

  // The map's size is a Vector2 whose y is the extent along world z.
  EXPECT_EQ(yard.size, Vector2(60.0f, 60.0f));
  EXPECT_EQ(yard.pointSets.at("playerStart").size(), 1u);
  EXPECT_GE(yard.pointSets.at("enemySpawn").size(), 4u);
  EXPECT_GE(yard.pointSets.at("teamA").size(), 5u);
  EXPECT_GE(yard.pointSets.at("teamB").size(), 5u);
  EXPECT_GE(yard.pointSets.at("patrol").size(), 4u);
  EXPECT_GE(yard.materials.size(), 4u);

  auto count = [&yard](SolidShape shape, bool collides) {
    return std::count_if(yard.solids.begin(), yard.solids.end(), [&](const MapSolid& solid) {
      return solid.shape == shape && solid.collides == collides;
    });
  };
  EXPECT_GE(count(SolidShape::Box, true), 10);
  EXPECT_GE(count(SolidShape::Ramp, true), 1);
  EXPECT_GE(count(SolidShape::Cylinder, true), 1);
  EXPECT_GE(count(SolidShape::Box, false), 1);
}

// A spawn inside a crate or floating above the floor breaks every test that uses it: each point
// must have ground just below it and room for a standing character above it.
TEST(TestYardTest, EveryPointStandsOnGroundWithHeadroom) {
  const MapData yard = LoadTestYard();
  constexpr float kCharacterHeight = 1.8f;  // metres

  for (const auto& [setName, points] : yard.pointSets) {
    for (size_t i = 0; i < points.size(); ++i) {
      const Vector3 point = points[i].position;
      SCOPED_TRACE(setName + "[" + std::to_string(i) + "] at " + Describe(point));
      // The yard is centred on the origin, so a 60 m side allows coordinates up to 30 m either
      // way.
      EXPECT_LT(std::abs(point.x), yard.size.x / 2);
      EXPECT_LT(std::abs(point.z), yard.size.y / 2);
      // Probes 5 cm down because Inside is strict: a point exactly on the floor's top face counts
      // as outside it.
      EXPECT_TRUE(InsideAnyCollider(yard, point - Vector3(0, 0.05f, 0)));
      for (float height = 0.05f; height <= kCharacterHeight; height += 0.25f) {
        EXPECT_FALSE(InsideAnyCollider(yard, point + Vector3(0, height, 0))) << "at +" << height;
      }
    }
  }
}

}  // namespace
}  // namespace engine
