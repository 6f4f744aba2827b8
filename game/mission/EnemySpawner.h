#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "kit/npc/WaypointGroup.h"

namespace game {

// Makes the enemies of a career mission, one per call, each at its spawn point, and hands each
// its behaviour: the spawner's flags, hit points and damage, and, when its enemies patrol, a
// fresh route of random points of the navigation mesh that starts at the spawn point, each
// point a random distance from the one before. Routes stay in the scene after their enemy dies.
class EnemySpawner : public engine::Component {
 public:
  engine::Prefab itemPoint;  // one waypoint marker
  int min_PointOffset = 5;   // metres from one waypoint to the next, at least
  int max_PointOffset = 10;  // and less than this
  // Waypoints of the next patrolling enemy: the scene's count for the first, then 5.
  int waypointsCount = 5;
  engine::Prefab wayPointGroup;  // its root carries a kit::WaypointGroup; needed to patrol
  bool walkOnPatrol = false;
  bool standWatch = false;
  bool huntPlayer = false;
  bool patrolOnce = false;
  float hitPoints = 100.0f;
  float damage = 5.0f;  // hit points per shot of each enemy

  std::vector<engine::Vector3> randomPoints;  // the route of the enemy being made
  engine::Handle<kit::WaypointGroup> newWaypoints;

  // Makes one enemy from `enemy` at `pos`. A patrolling spawner without a waypoint-group
  // template logs why, removes itself and makes nobody.
  void InstanitateEnemy(const engine::Prefab& enemy, engine::Node& pos);
  void MakeRandomWayPoints(engine::Node& trans);
  // A point of the navigation mesh near a random point within `radius` metres of `pos`, on the
  // mesh's first area; none when the mesh has no point that near.
  std::optional<engine::Vector3> RandomNavmeshLocation(float radius, engine::Vector3 pos);
  void ResetAttributes();

  static constexpr int kLaterWaypointsCount = 5;
};

}  // namespace game
