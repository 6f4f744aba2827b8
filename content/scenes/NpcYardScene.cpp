/*
 * Sets up a skirmish on the "test-yard" map, taking positions from the map's named point sets. The
 * map stage has to come first: when it fails, nothing else is made and the cursor is left alone.
 * The registry node follows, then the player, the enemies and the companions. Enemies share one
 * patrol route or stand watch, while companions all start on watch.
 */
#include "content/scenes/NpcYardScene.h"

#include <string>

#include "content/npc/SoldierNpc.h"
#include "content/player/PlayerBuilder.h"
#include "content/scenes/MapStage.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "game/npc/AI.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/WaypointGroup.h"

namespace content {
namespace {

constexpr int kPatrollers = 2;  // the first enemy spawn points; the rest stand watch

// Markers are listed in the order of the map's points. A map without "patrol" points still gets a
// group, but an empty one, which AddEnemies tests for.
kit::WaypointGroup& AddPatrolRoute(engine::World& world, const engine::MapData& map) {
  engine::Node& route = world.CreateNode("Patrol Route");
  auto& group = route.AddComponent<kit::WaypointGroup>();
  int index = 0;
  for (const engine::MapPoint& point : PointSet(map, "patrol")) {
    engine::Node& marker = world.CreateNode("WayPoint" + std::to_string(index++), &route);
    marker.transform().SetPosition(point.position);
    group.wayPoints.emplace_back(marker);
  }
  return group;
}

game::AI& AddSoldier(engine::World& world, const engine::MapPoint& at, const std::string& name,
                     const SoldierNpcSetup& setup) {
  engine::Node& root = world.CreateNode(name);
  root.transform().SetPositionAndRotation(at.position, engine::Euler(0.0f, at.yaw, 0.0f));
  return BuildSoldierNpc(root, setup);
}

void AddEnemies(engine::World& world, const engine::MapData& map) {
  kit::WaypointGroup& route = AddPatrolRoute(world, map);
  const auto& spawns = PointSet(map, "enemySpawn");
  for (size_t i = 0; i < spawns.size(); ++i) {
    SoldierNpcSetup setup;
    setup.look = TeamLook(1, static_cast<int>(i));
    // Voices alternate 1, 2, 1, 2 down the spawn list.
    setup.voice = 1 + static_cast<int>(i % 2);
    game::AI& enemy = AddSoldier(world, spawns[i], "Enemy " + std::to_string(i + 1), setup);
    // With an empty route even the first spawns stand watch.
    if (static_cast<int>(i) < kPatrollers && !route.wayPoints.empty()) {
      enemy.waypointGroup = &route;
      // Spreads the patrollers round the route: with 8 points the first gets 1 + 0 = 1 and the
      // second 1 + 8 / 2 = 5. The multiplication must come before the whole-number division, or
      // both would get 1.
      enemy.firstWaypoint = 1 + static_cast<int>(i * route.wayPoints.size() / kPatrollers);
    } else {
      enemy.standWatch = true;
    }
  }
}

void AddCompanions(engine::World& world, const engine::MapData& map) {
  const auto& posts = PointSet(map, "teamA");
  // Two at most; a map with fewer posts gets one companion per post.
  for (size_t i = 0; i < posts.size() && i < 2; ++i) {
    SoldierNpcSetup setup;
    setup.look = TeamLook(0, static_cast<int>(i));
    setup.companion = true;
    game::AI& friendly = AddSoldier(world, posts[i], "Companion " + std::to_string(i + 1), setup);
    friendly.standWatch = true;
  }
}

}  // namespace

void BuildNpcYardScene(engine::World& world) {
  const auto map = BuildMapStage(world, "test-yard");
  if (!map) {
    return;
  }
  world.CreateNode("NPC Manager").AddComponent<kit::NPCRegistry>();

  PlayerSetup setup;
  // Only the first start point counts; without one the setup keeps its default position and yaw.
  if (const auto& starts = PointSet(*map, "playerStart"); !starts.empty()) {
    setup.position = starts[0].position;
    setup.yaw = starts[0].yaw;
  }
  setup.cameraControl = true;
  BuildPlayer(world, setup);

  AddEnemies(world, *map);
  AddCompanions(world, *map);

  // The mouse turns the view, so the pointer is held in the window and hidden.
  engine::Input::Of(world).SetCursorLockMode(engine::CursorLockMode::Locked);
}

}  // namespace content
