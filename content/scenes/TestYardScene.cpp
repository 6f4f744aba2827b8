#include "content/scenes/TestYardScene.h"

#include "content/ContentPaths.h"
#include "content/demo/FreeFlyCamera.h"
#include "content/demo/LoopWalker.h"
#include "content/models/SoldierModel.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapScene.h"
#include "engine/map/MapView.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"

namespace content {
namespace {

// The camera starts a little above a standing eye, to look over the crates.
constexpr float kCameraHeight = 3.5f;  // metres above the player start

const std::vector<engine::MapPoint>& Points(const engine::MapData& map, const std::string& set) {
  static const std::vector<engine::MapPoint> kNone;
  auto found = map.pointSets.find(set);
  return found == map.pointSets.end() ? kNone : found->second;
}

void AddCamera(engine::World& world, const engine::MapData& map) {
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<engine::AudioListener>();
  camera.AddComponent<FreeFlyCamera>();
  const auto& starts = Points(map, "playerStart");
  if (!starts.empty()) {
    camera.transform().SetPosition(starts[0].position + engine::Vector3(0, kCameraHeight, 0));
    camera.transform().SetRotation(engine::Euler(14.0f, starts[0].yaw, 0.0f));
  }
}

// Each soldier walks the patrol loop, starting at a different point of it.
void AddWalkingSoldiers(engine::World& world, const engine::MapData& map) {
  const auto& patrol = Points(map, "patrol");
  std::vector<engine::Vector3> loop;
  for (const engine::MapPoint& point : patrol) {
    loop.push_back(point.position);
  }
  const auto& spawns = Points(map, "enemySpawn");
  for (size_t i = 0; i < spawns.size(); ++i) {
    engine::Node& soldier =
        BuildSoldier(world, TeamLook(static_cast<int>(i % 2), static_cast<int>(i)), nullptr);
    soldier.transform().SetPosition(spawns[i].position);
    soldier.AddComponent<engine::NavAgent>().speed = 1.6f;
    auto& walker = soldier.AddComponent<LoopWalker>();
    walker.loop = loop;
    walker.next = loop.empty() ? 0 : i % loop.size();
  }
}

}  // namespace

void BuildTestYardScene(engine::World& world) {
  const auto map = engine::LoadMap(MapFile("test-yard"));
  if (!map) {
    return;  // the loader has logged why; the scene stays empty
  }
  engine::ApplyMapEnvironment(world, map.Value());
  engine::BuildMapView(world, map.Value());
  engine::BuildMapColliders(world, map.Value());
  if (auto navMesh = engine::NavMeshData::Load(NavMeshFile("test-yard"))) {
    engine::NavMesh::Of(world).SetData(std::move(navMesh.Value()));
  }
  AddCamera(world, map.Value());
  AddWalkingSoldiers(world, map.Value());
}

}  // namespace content
