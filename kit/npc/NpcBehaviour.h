#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/npc/SpawnOrders.h"

namespace engine {
class AudioSource;
}

namespace kit {

class NPCSpawner;

// What the kit's wave spawner, move trigger, damage component and the player's use button
// ask of a computer-controlled fighter. The game's NPC behaviour component implements it next
// to engine::Component (and RegisteredNpc), so the kit never needs the game's type.
class NpcBehaviour {
 public:
  virtual ~NpcBehaviour() = default;

  // Readying an NPC the wave spawner made: called before the NPC wakes, so that its enable
  // set-up already sees it as spawned.
  virtual void Ready(const SpawnOrders& orders) = 0;
  // Starts the spawn routine by its name "SpawnNPC"; called once the NPC is awake.
  virtual void StartSpawnNPC() = 0;
  // The spawner of its orders, to which its death is reported; none when it was not spawned
  // or the spawner is gone.
  virtual engine::Handle<NPCSpawner> Spawner() const = 0;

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
  // The voice source (vocalFx), silenced on death; none before the NPC was first enabled.
  virtual engine::AudioSource* VocalFx() const = 0;
};

}  // namespace kit
