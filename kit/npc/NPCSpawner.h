#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "kit/npc/SpawnOrders.h"
#include "kit/npc/WaypointGroup.h"

namespace kit {

// Makes NPCs from a template at its own position and rotation, in waves: npcsPerWave NPCs,
// one every spawnDelay seconds, never more than maxAlive alive at once. A wave is over when
// its last NPC has died; the next one begins waveDelay seconds later. It begins spawning
// when it starts; disabled and enabled again, it goes on with the wave it was in (a wait it was
// in the middle of is not resumed: the next NPC or wave comes at once).
//
// Each NPC is given its orders before it wakes (see SpawnOrders), then its spawn routine, and
// is sent running: at the player when the spawner hunts, else to its first waypoint. The NPC's
// damage component reports its death here, which frees its place.
class NPCSpawner : public engine::Component {
 public:
  engine::Prefab npcPrefab;  // its root carries the game's NpcBehaviour
  int npcsPerWave = 4;
  float spawnDelay = 3.0f;  // seconds from one spawn to the next within a wave
  int maxAlive = 2;         // NPCs of this spawner alive at once
  int waveCount = 1;        // 0: waves without end, never spent
  float waveDelay = 10.0f;  // seconds from a wave's last death to the next wave
  bool huntPlayer = false;
  engine::Handle<WaypointGroup> waypointGroup;  // none: its NPCs stand watch where they appear
  int firstWaypoint = 1;                        // one-based, in waypointGroup

  // Every wave has spawned and died.
  engine::EventList<NPCSpawner&> onSpent;

  // An NPC of this spawner died (its damage component says so): its place is free at once,
  // though the body still lies there. Nodes the spawner did not make are ignored.
  void ReportDeath(const engine::Node& npcNode);

  int AliveCount() const;
  int wavesDone() const { return wavesDone_; }
  bool spent() const { return spent_; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine SpawnWaves();
  engine::Routine SpawnWave();
  void SpawnNpc();
  SpawnOrders Orders();
  std::optional<engine::Vector3> Destination() const;
  void PruneGone();

  std::vector<engine::Handle<engine::Node>> alive_;
  int wavesDone_ = 0;
  int spawnedThisWave_ = 0;
  bool spent_ = false;
  bool started_ = false;
};

}  // namespace kit
