#pragma once

#include "engine/core/Handle.h"

namespace kit {

class NPCSpawner;
class WaypointGroup;

// What a wave spawner hands the NPC it made, before the NPC wakes. The NPC keeps them for its
// life, so everything it refers to is held by handle: the spawner or the route may be gone
// long before the NPC dies. An NPC readied with these counts as spawned: its enable set-up
// leaves the spawn routine to the spawner.
struct SpawnOrders {
  engine::Handle<NPCSpawner> spawner;  // told of the NPC's death
  bool huntPlayer = false;             // true makes it a hunter; false keeps the template's choice
  engine::Handle<WaypointGroup> waypointGroup;  // none: it stands watch where it appears
  int firstWaypoint = 1;                        // one-based, in waypointGroup
  bool walkOnPatrol = false;                    // false: it runs its route
  bool standWatch = false;                      // false: it patrols when it has a route
};

}  // namespace kit
