#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "kit/npc/RegisteredNpc.h"

namespace kit {

enum class PlayerStance { Standing, Crouching, Prone };

// The asking NPC and what it knows of the player, for GetNearestTarget.
struct NearestTargetQuery {
  const engine::Node* self = nullptr;  // never its own target
  engine::Vector3 position{0.0f};      // metres, world
  float range = 30.0f;                 // metres: nothing this far or farther is picked
  int faction = 1;
  bool heardPlayer = false;    // the player is noticed at full range, whatever its stance
  bool hunter = false;         // always takes the player
  float sneakRangeMod = 0.4f;  // [0, 1]: share of the range at which a crouching player shows

  bool playerPresent = false;
  engine::Vector3 playerPosition{0.0f};  // metres, world
  PlayerStance playerStance = PlayerStance::Standing;
};

// The asker keeps what it found as its target from one perception tick to the next, and the
// NPC may die or be removed in between: hence a handle, and LiveNpc to look at it again.
struct NearestTarget {
  enum class Kind { None, Player, Npc };

  Kind kind = Kind::None;
  engine::Handle<engine::Component> npc;  // the NPC's behaviour component, for Kind::Npc
  float distance = 0.0f;                  // metres from the asking NPC
};

// The live computer-controlled fighters of a scene, kept on the scene's "NPC Manager" node.
// NPCs add themselves when they start; the damage component takes a dead one out.
class NPCRegistry : public engine::Component {
 public:
  // Each entry is a component that implements RegisteredNpc; others are passed over.
  std::vector<engine::Handle<engine::Component>> Npcs;

  // Adds once; the component must implement RegisteredNpc.
  void Register(engine::Component& npc);
  // Takes out every entry on `npcNode`, and entries whose NPC is gone.
  void Unregister(const engine::Node& npcNode);
  bool IsRegistered(const engine::Node& npcNode) const;

  // Whom an NPC should fight: the nearest hostile NPC strictly inside the range (the earlier
  // of two equally near), or the player when the asker is hostile to it (side 2 or 3) and the
  // player is nearer than that NPC and inside the noticing range (the range, shrunk by
  // sneakRangeMod while the player crouches and by three quarters of that while prone, unless
  // the asker heard it). A hunter always takes the player.
  NearestTarget GetNearestTarget(const NearestTargetQuery& query) const;

  // The side of the registered NPC on `npcNode`; none for the player and unregistered nodes.
  std::optional<int> FactionOf(const engine::Node& npcNode) const;

  // Offers a move order to every live NPC in list order; the first that takes it speaks.
  // Returns how many took it.
  int MoveFollowersTo(engine::Vector3 point);

  // The world's registry, if its scene has one.
  static NPCRegistry* Find(engine::World& world);

  // The NPC behind a behaviour component while it counts as alive (enabled on an active
  // node); none otherwise.
  static RegisteredNpc* LiveNpc(engine::Component* component);
};

}  // namespace kit
