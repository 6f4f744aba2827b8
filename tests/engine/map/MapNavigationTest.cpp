/*
 * Bakes a navmesh from a small hand-made yard and samples it to check that deep water is kept off
 * the mesh while shallow water stays walkable. Both tests bake the same collision geometry and
 * differ in the settings, so it is the settings derived from the map that exclude the pool.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/map/MapGeometry.h"
#include "engine/map/MapNavigation.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

MapSolid Box(Vector3 position, Vector3 size) {
  MapSolid solid;
  solid.position = position;
  solid.size = size;
  return solid;
}

MapWater Water(Vector3 position, Vector3 size) {
  MapWater water;
  water.position = position;
  water.size = size;
  return water;
}

// A yard with a walled pool 2.4 m deep at the origin and a puddle 0.3 m deep at x = 8.
class MapNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A position is the centre of a solid's base, so the ground's top is at y = 0. The walls'
    // inner faces lie at 2.15 - 0.15 = 2, flush with the 4 m wide water.
    map.solids = {Box({0, -1, 0}, {30, 1, 30}), Box({0, 0, -2.15f}, {4.6f, 2.5f, 0.3f}),
                  Box({0, 0, 2.15f}, {4.6f, 2.5f, 0.3f}), Box({-2.15f, 0, 0}, {0.3f, 2.5f, 4}),
                  Box({2.15f, 0, 0}, {0.3f, 2.5f, 4})};
    map.water = {Water({0, 0, 0}, {4, 2.4f, 4}), Water({8, 0, 0}, {4, 0.3f, 4})};
  }

  bool OnMesh(const NavMeshBakeSettings& settings, Vector3 point, float within) {
    Result<NavMeshData> baked = NavMeshData::Bake(BuildCollisionGeometry(map), settings);
    EXPECT_TRUE(baked) << baked.Error();
    navMesh.SetData(std::move(baked.Value()));
    return navMesh.SamplePosition(point, within, kAllAreas).has_value();
  }

  MapData map;
  World world;
  // Initialised from world, so it has to be declared after it.
  NavMesh& navMesh = NavMesh::Of(world);
};

TEST_F(MapNavigationTest, DeepWaterIsLeftOffTheMeshAndShallowWaterIsWalked) {
  const NavMeshBakeSettings settings = MapBakeSettings(map);

  // Neither radius reaches other ground: from the centre, the wall tops start 2 m away and the dry
  // yard 2.3 m.
  EXPECT_FALSE(OnMesh(settings, {0, 0, 0}, 1.0f)) << "the pool's floor";
  EXPECT_FALSE(OnMesh(settings, {0, 2.4f, 0}, 0.5f)) << "the pool's surface";
  EXPECT_TRUE(OnMesh(settings, {8, 0, 0}, 0.3f)) << "the puddle";
  EXPECT_TRUE(OnMesh(settings, {6, 0, 6}, 0.3f)) << "dry ground";
}

TEST_F(MapNavigationTest, WithoutItsWaterThePoolFloorWouldBeWalked) {
  EXPECT_TRUE(OnMesh({}, {0, 0, 0}, 0.3f));
}

}  // namespace
}  // namespace engine
