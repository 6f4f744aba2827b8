#pragma once

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

namespace game {

// What an NPC asks the scene's match controller at the start of a team deathmatch: its first
// target and a companion's flag. The gameplay scene's controller answers it; career scenes
// need no answer.
class TeamMatchQueries {
 public:
  virtual ~TeamMatchQueries() = default;

  // The nearest live member of the player's team (the player included) to `tran`; null when
  // none is alive.
  virtual engine::Node* GetNearestTargetCampanion(engine::Node& tran) = 0;
  // The nearest live opponent to `tran`; null when none is alive.
  virtual engine::Node* GetNearestTargetEnemy(engine::Node& tran) = 0;
  // The flag of the player's team member with this index.
  virtual engine::Sprite GetFlagSprite(int i) = 0;

  // The component of the world's scene that answers, if any.
  static TeamMatchQueries* Find(engine::World& world) {
    return world.FindComponent<TeamMatchQueries>();
  }
};

}  // namespace game
