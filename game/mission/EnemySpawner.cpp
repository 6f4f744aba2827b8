#include "game/mission/EnemySpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/npc/AI.h"

namespace game {

void EnemySpawner::InstanitateEnemy(const engine::Prefab& enemy, engine::Node& pos) {
  // 1. A patrol needs its route.
  if (patrolOnce || walkOnPatrol) {
    if (wayPointGroup.IsEmpty()) {
      engine::Log::Error("Enemy Type is patrolling so you should assign Waypoints group.");
      world().Destroy(node());
      return;
    }
    MakeRandomWayPoints(pos);
  }

  // 2, 3. The template keeps the enemy's behaviour, damage and attack off until it is readied.
  if (!enemy.IsEmpty()) {
    engine::Node& copy =
        engine::Instantiate(enemy, pos.transform().position(), engine::kQuaternionIdentity);
    if (AI* ai = copy.GetComponent<AI>()) {
      ai->SetMyReady(newWaypoints, walkOnPatrol, standWatch, huntPlayer, patrolOnce, hitPoints,
                     damage);
    }
  }

  // 4.
  ResetAttributes();
}

void EnemySpawner::MakeRandomWayPoints(engine::Node& trans) {
  // 1.
  const engine::Vector3 start = trans.transform().position();
  engine::Node& groupNode = engine::Instantiate(wayPointGroup, start, engine::kQuaternionIdentity);
  auto* group = groupNode.GetComponent<kit::WaypointGroup>();

  // 2. Each point is searched around the one before. Where the mesh has no point near the
  // candidate, the route waits where it is: the map's origin, the other answer at hand, may lie
  // off the mesh or across the map, and an enemy sent there walks off or stands lost.
  for (int k = 0; waypointsCount > 0; ++k, --waypointsCount) {
    const int radius = world().random().Range(min_PointOffset, max_PointOffset);
    const engine::Vector3 centre = k == 0 ? start : randomPoints[k - 1];
    const engine::Vector3 point =
        RandomNavmeshLocation(static_cast<float>(radius), centre).value_or(centre);
    randomPoints.push_back(point);

    engine::Node& marker = itemPoint.IsEmpty()
                               ? world().CreateNode("WayPoint")
                               : engine::Instantiate(itemPoint, point, engine::kQuaternionIdentity);
    marker.transform().SetPosition(point);
    marker.SetName("WayPoint" + std::to_string(k));
    marker.SetParent(&groupNode, true);
    if (group != nullptr) {
      group->wayPoints.emplace_back(&marker);
    }
  }

  // 3.
  newWaypoints = group;
}

std::optional<engine::Vector3> EnemySpawner::RandomNavmeshLocation(float radius,
                                                                   engine::Vector3 pos) {
  const engine::Vector3 candidate = pos + world().random().InsideUnitSphere() * radius;
  const auto hit =
      engine::NavMesh::Of(world()).SamplePosition(candidate, radius, engine::kWalkableArea);
  if (!hit) {
    return std::nullopt;
  }
  return hit->position;
}

void EnemySpawner::ResetAttributes() {
  newWaypoints.Reset();
  randomPoints.clear();
  waypointsCount = kLaterWaypointsCount;
}

}  // namespace game
