#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentPaths.h"
#include "content/mission/CareerFile.h"
#include "engine/core/World.h"
#include "engine/map/MapLoader.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

namespace {

using engine::Vector3;

// How far off its point of the mesh a map point may be: the mesh lies a little above the
// floors it was baked from.
constexpr float kOnMesh = 0.5f;  // metres

std::vector<std::string> EnvironmentMaps() {
  std::vector<std::string> maps;
  for (const content::Environment& environment : content::TheCareer().environments) {
    maps.push_back(environment.map);
  }
  return maps;
}

class EnvironmentMapTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    auto loaded = engine::LoadMap(content::MapFile(GetParam()));
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    map = std::move(loaded.Value());
    auto navMesh = engine::NavMeshData::Load(content::NavMeshFile(GetParam()));
    ASSERT_TRUE(navMesh.Ok()) << navMesh.Error();
    engine::NavMesh::Of(world).SetData(std::move(navMesh.Value()));
  }

  const std::vector<engine::MapPoint>& Points(const std::string& set) { return map.pointSets[set]; }

  engine::World world;
  engine::MapData map;
};

TEST_P(EnvironmentMapTest, IsEightyToAHundredAndTwentyMetresAcrossWithItsStartsAndSpawns) {
  for (const float side : {map.size.x, map.size.y}) {
    EXPECT_GE(side, 80.0f);
    EXPECT_LE(side, 120.0f);
  }
  EXPECT_GE(Points("playerStart").size(), 8u);
  EXPECT_GE(Points("enemySpawn").size(), 16u);
  EXPECT_GE(Points("teamA").size(), 5u);
  EXPECT_GE(Points("teamB").size(), 5u);
}

// Every start and spawn point stands on the mesh and is walked to from the first player start,
// so an enemy made there can reach the player and the player it.
TEST_P(EnvironmentMapTest, EveryPointIsOnTheMeshAndReachable) {
  const engine::NavMesh& mesh = engine::NavMesh::Of(world);
  const Vector3 from = Points("playerStart").at(0).position;
  for (const char* set : {"playerStart", "enemySpawn", "teamA", "teamB"}) {
    for (const engine::MapPoint& point : Points(set)) {
      SCOPED_TRACE(std::string(set) + " at (" + std::to_string(point.position.x) + ", " +
                   std::to_string(point.position.y) + ", " + std::to_string(point.position.z) +
                   ")");
      const auto onMesh = mesh.SamplePosition(point.position, kOnMesh, engine::kAllAreas);
      std::vector<Vector3> corners;
      if (!onMesh || !mesh.CalculatePath(from, point.position, corners)) {
        ADD_FAILURE() << (onMesh ? "no path" : "off the mesh");
        continue;
      }
      EXPECT_LT(engine::Distance(corners.back(), onMesh->position), kOnMesh)
          << "the path stops short";
    }
  }
}

// Rooftops, towers or catwalks: enemies spawn up high as well as on the ground.
TEST_P(EnvironmentMapTest, HasSpawnPointsUpHigh) {
  int high = 0;
  for (const engine::MapPoint& point : Points("enemySpawn")) {
    high += point.position.y >= 2.5f ? 1 : 0;
  }
  EXPECT_GE(high, 4);
}

INSTANTIATE_TEST_SUITE_P(Career, EnvironmentMapTest, ::testing::ValuesIn(EnvironmentMaps()),
                         [](const auto& param) {
                           std::string name = param.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
