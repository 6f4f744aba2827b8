#pragma once

#include <string>

#include "content/models/SoldierModel.h"
#include "engine/core/Prefab.h"

namespace engine {
class Node;
}

namespace game {
class AI;
}

namespace content {

// One computer-controlled soldier as a template sets it up.
struct SoldierNpcSetup {
  SoldierLook look = TeamLook(1);
  int faction = 2;         // 1 fights for the player, 2 against it and side 1, 3 against all
  bool companion = false;  // a friend of the player's side that follows on the use button
  float hitPoints = 100.0f;
  float damage = 5.0f;  // hit points per hit of its shots
  int voice = 1;        // 1 or 2: which of the two voices speaks its lines
  // False: its behaviour, damage and attack wait, switched off, for SetMyReady (an enemy
  // spawner's template).
  bool activeOnStart = true;
};

// Builds a soldier NPC on `root` (inside a build scope): the soldier model as the child
// "Soldier" with its hit zones, a navigation agent, the kit's damage and attack components and
// the game's AI with its voice lines, footsteps and the tuning of a rifleman on foot, all on
// kit::kNpcLayer. Returns the AI.
game::AI& BuildSoldierNpc(engine::Node& root, const SoldierNpcSetup& setup);

// The same as a template, named `name`.
engine::Prefab SoldierNpcPrefab(std::string name, SoldierNpcSetup setup);

}  // namespace content
