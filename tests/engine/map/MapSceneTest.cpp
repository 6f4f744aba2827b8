#include <algorithm>
#include <optional>
#include <string>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/map/MapLoader.h"
#include "engine/map/MapScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};

MapSolid Solid(SolidShape shape, Vector3 position, Vector3 size, float yaw, int layer) {
  MapSolid solid;
  solid.shape = shape;
  solid.position = position;
  solid.size = size;
  solid.yaw = yaw;
  solid.layer = layer;
  return solid;
}

class MapSceneTest : public ::testing::Test {
 protected:
  // The height a ray straight down from above point meets, if any.
  std::optional<float> GroundBelow(Vector3 point, LayerMask mask = kAllLayers) {
    RaycastHit hit;
    if (!physics.Raycast(point + Vector3(0, 50, 0), kDown, hit, kInfinity, mask)) {
      return std::nullopt;
    }
    lastHit = hit;
    return hit.point.y;
  }

  World world;
  PhysicsWorld& physics = PhysicsWorld::Of(world);
  RaycastHit lastHit;
};

TEST_F(MapSceneTest, RaysDownMeetTheTestYardsPlatformAndRamp) {
  const Result<MapData> yard = LoadMap(std::string(SKIRMISH_CONTENT_DIR) + "/maps/test-yard.json");
  ASSERT_TRUE(yard) << yard.Error();
  Node& map = testing_support::Built([&] { return &BuildMapColliders(world, yard.Value()); });
  physics.SyncTransforms();

  // The platform (a box) is 2 m high; the ramp (a mesh) is half way up at its middle.
  ASSERT_NEAR(GroundBelow({16, 0, 16}).value_or(-1), 2.0f, 1e-3f);
  EXPECT_EQ(lastHit.node->parent(), &map);
  EXPECT_NEAR(GroundBelow({16, 0, 9}).value_or(-1), 1.0f, 1e-3f);
  EXPECT_NEAR(GroundBelow({0, 0, 0}).value_or(-1), 0.0f, 1e-3f);

  const auto colliding = std::count_if(yard.Value().solids.begin(), yard.Value().solids.end(),
                                       [](const MapSolid& solid) { return solid.collides; });
  EXPECT_EQ(map.ChildCount(), static_cast<size_t>(colliding));
}

TEST_F(MapSceneTest, CollidersFollowEachSolidsYawLayerAndSurface) {
  MapData map;
  map.materials = {{.name = "steel", .surface = "metal"}, {.name = "plaster"}};
  // Positive yaw turns +Z toward +X, so +X toward -Z: this box lies along x = -z.
  map.solids.push_back(Solid(SolidShape::Box, {0, 0, 0}, {4, 1, 1}, 45, 3));
  // Turned a quarter, this ramp rises toward +X: 2 m over 4 m.
  map.solids.push_back(Solid(SolidShape::Ramp, {10, 0, 10}, {2, 2, 4}, 90, 5));
  map.solids.push_back(Solid(SolidShape::Box, {20, 0, 0}, {1, 1, 1}, 0, 0));
  map.solids.back().collides = false;
  map.solids[0].material = "steel";
  map.solids[1].material = "plaster";
  testing_support::Built([&] { return &BuildMapColliders(world, map); });
  physics.SyncTransforms();

  ASSERT_NEAR(GroundBelow({1, 0, -1}).value_or(-1), 1.0f, 1e-3f);
  EXPECT_EQ(lastHit.node->layer(), 3);
  EXPECT_EQ(lastHit.collider->surface, "metal");
  EXPECT_FALSE(GroundBelow({1, 0, 1}));
  EXPECT_FALSE(GroundBelow({1, 0, -1}, ~LayerBit(3)));

  EXPECT_NEAR(GroundBelow({11.5f, 0, 10}, LayerBit(5)).value_or(-1), 1.75f, 1e-3f);
  EXPECT_EQ(lastHit.collider->surface, "");
  EXPECT_NEAR(GroundBelow({8.5f, 0, 10}, LayerBit(5)).value_or(-1), 0.25f, 1e-3f);
  EXPECT_FALSE(GroundBelow({20, 0, 0}));
}

}  // namespace
}  // namespace engine
