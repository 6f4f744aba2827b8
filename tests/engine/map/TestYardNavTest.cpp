#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/map/MapGeometry.h"
#include "engine/map/MapLoader.h"
#include "engine/math/MathExpect.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

// Baked with the same settings as the build's navmesh, the yard must let agents reach every
// point: through the doorway, round the crates and up the ramp onto the platform.
class TestYardNavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<MapData> map = LoadMap(std::string(SKIRMISH_CONTENT_DIR) + "/maps/test-yard.json");
    ASSERT_TRUE(map) << map.Error();
    yard = map.Value();
    Result<NavMeshData> baked = NavMeshData::Bake(BuildCollisionGeometry(yard), {});
    ASSERT_TRUE(baked) << baked.Error();
    navMesh.SetData(std::move(baked.Value()));
  }

  bool Reachable(Vector3 from, Vector3 to) const {
    std::vector<Vector3> corners;
    return navMesh.CalculatePath(from, to, corners) && glm::distance(corners.back(), to) < 0.3f;
  }

  MapData yard;
  World world;
  NavMesh& navMesh = NavMesh::Of(world);
};

TEST_F(TestYardNavTest, EveryPointIsOnTheMeshAndReachableFromThePlayerStart) {
  const Vector3 start = yard.pointSets.at("playerStart").at(0).position;
  for (const auto& [setName, points] : yard.pointSets) {
    for (size_t i = 0; i < points.size(); ++i) {
      const Vector3 point = points[i].position;
      SCOPED_TRACE(setName + "[" + std::to_string(i) + "] at " + Describe(point));
      EXPECT_TRUE(navMesh.SamplePosition(point, 0.3f, kAllAreas).has_value());
      EXPECT_TRUE(Reachable(start, point));
    }
  }
}

TEST_F(TestYardNavTest, PatrolLegsPassTheDoorwayAndClimbTheRamp) {
  const std::vector<MapPoint>& patrol = yard.pointSets.at("patrol");
  for (size_t i = 0; i < patrol.size(); ++i) {
    const Vector3 from = patrol[i].position;
    const Vector3 to = patrol[(i + 1) % patrol.size()].position;
    EXPECT_TRUE(Reachable(from, to)) << Describe(from) << " to " << Describe(to);
  }

  // The first leg crosses the wall at z = -8 only through its doorway, so the path stays short.
  std::vector<Vector3> corners;
  ASSERT_TRUE(navMesh.CalculatePath(patrol[0].position, patrol[1].position, corners));
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) {
    length += glm::distance(corners[i - 1], corners[i]);
  }
  EXPECT_LT(length, 9.0f);
}

}  // namespace
}  // namespace engine
