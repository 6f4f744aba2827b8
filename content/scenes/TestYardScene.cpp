/*
 * Shows the "test-yard" map with a free-flying camera and soldiers walking its patrol loop. The
 * map stage must succeed first, because the camera's place, the soldiers' spawns and the loop are
 * all read from the map's point sets; if it fails, neither camera nor soldiers are made.
 */
#include "content/scenes/TestYardScene.h"

#include "content/demo/FreeFlyCamera.h"
#include "content/demo/LoopWalker.h"
#include "content/models/SoldierModel.h"
#include "content/scenes/MapStage.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"

namespace content {
namespace {

// The camera starts a little above a standing eye, to look over the crates.
constexpr float kCameraHeight = 3.5f;  // metres above the player start

// A map without a start point still gets its camera, left at the node's default position and
// rotation.
void AddCamera(engine::World& world, const engine::MapData& map) {
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<engine::AudioListener>();
  camera.AddComponent<FreeFlyCamera>();
  const auto& starts = PointSet(map, "playerStart");
  if (!starts.empty()) {
    camera.transform().SetPosition(starts[0].position + engine::Vector3(0, kCameraHeight, 0));
    // The heading comes from the start point, while the tilt is fixed.
    camera.transform().SetRotation(engine::Euler(14.0f, starts[0].yaw, 0.0f));
  }
}

// Each soldier walks the patrol loop, starting at a different point of it.
void AddWalkingSoldiers(engine::World& world, const engine::MapData& map) {
  const auto& patrol = PointSet(map, "patrol");
  std::vector<engine::Vector3> loop;
  for (const engine::MapPoint& point : patrol) {
    loop.push_back(point.position);
  }
  const auto& spawns = PointSet(map, "enemySpawn");
  for (size_t i = 0; i < spawns.size(); ++i) {
    // The team number alternates 0, 1, 0, 1 down the spawn list, and the index itself picks the
    // look within the team.
    engine::Node& soldier =
        BuildSoldier(world, TeamLook(static_cast<int>(i % 2), static_cast<int>(i)), nullptr);
    soldier.transform().SetPosition(spawns[i].position);
    soldier.AddComponent<engine::NavAgent>().speed = 1.6f;
    auto& walker = soldier.AddComponent<LoopWalker>();
    walker.loop = loop;
    // The starting points wrap round: on a loop of 4, soldiers 0 to 3 start at points 0 to 3 and
    // soldier 4 at point 0 again. The test for an empty loop avoids a remainder by zero.
    walker.next = loop.empty() ? 0 : i % loop.size();
  }
}

}  // namespace

void BuildTestYardScene(engine::World& world) {
  const auto map = BuildMapStage(world, "test-yard");
  if (!map) {
    return;
  }
  AddCamera(world, *map);
  AddWalkingSoldiers(world, *map);
}

}  // namespace content
