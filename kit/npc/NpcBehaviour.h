#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
}

namespace kit {

class NPCSpawner;
class WaypointGroup;

// What the kit's wave spawner, move trigger and damage component read from and order of a
// computer-controlled fighter. The game's NPC behaviour component implements it next to
// engine::Component (and RegisteredNpc); each call stands for one field or routine of that
// component, named after it, so the kit never needs the game's type.
class NpcBehaviour {
 public:
  virtual ~NpcBehaviour() = default;

  // Readying an NPC the wave spawner made. The spawner sets these before the NPC wakes, so
  // the enable set-up already sees it as spawned and leaves SpawnNPC to the spawner.
  // NPCSpawnerComponent, held by handle: the spawner may be gone before the NPC dies.
  virtual void SetSpawner(engine::Handle<NPCSpawner> spawner) = 0;
  virtual NPCSpawner* Spawner() const = 0;  // none once the spawner is gone
  virtual void SetHuntPlayer(bool huntPlayer) = 0;
  virtual void SetSpawned(bool spawned) = 0;
  virtual void SetWaypointGroup(WaypointGroup* waypointGroup) = 0;
  virtual void SetFirstWaypoint(int firstWaypoint) = 0;  // one-based
  virtual void SetWalkOnPatrol(bool walkOnPatrol) = 0;
  virtual void SetStandWatch(bool standWatch) = 0;
  // Starts the spawn routine by its name "SpawnNPC".
  virtual void StartSpawnNPC() = 0;

  // Sends the NPC to `position` (metres, world): running there when runToPos is set, else it
  // only becomes the NPC's home.
  virtual void GoToPosition(engine::Vector3 position, bool runToPos) = 0;

  // The scripted move trigger's flag, read and cleared by it.
  virtual bool Followed() const = 0;
  virtual void SetFollowed(bool followed) = 0;
  // Metres: the NPC counts as arrived at a point nearer than this.
  virtual float PickNextDestDist() const = 0;
  virtual void SetCancelRotate(bool cancelRotate) = 0;
  // Starts the turn routine by its name "RotateTowards", beside any running one.
  // rotationSpeed: slerp factor per second toward facing `position`; turnTimer: the most
  // seconds the turn may last.
  virtual void StartRotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                                  bool attacking) = 0;

  // The player's use button on this NPC: whether it answers (followOnUse), and the answer,
  // which toggles following the player (CommandNPC).
  virtual bool FollowOnUse() const = 0;
  virtual void CommandNPC() = 0;

  // The last sight test passed over the player because it stood behind the NPC.
  virtual bool PlayerIsBehind() const = 0;
  // The voice source (vocalFx); none before the NPC was first enabled.
  virtual engine::AudioSource* VocalFx() const = 0;
};

}  // namespace kit
