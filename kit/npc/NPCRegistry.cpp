/*
 * Keeps a list of handles to the scene's fighters and answers from it whom an asker should fight,
 * which side a node is on and who takes a move order. An entry whose handle has gone empty is
 * skipped by the lookups and stays in the list until the next Unregister sweeps it out. Target
 * choice and move orders go through LiveNpc and so pass over disabled NPCs, while IsRegistered and
 * FactionOf still answer for them.
 */
#include "kit/npc/NPCRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace kit {

namespace {

// Every side is hostile to every other; no side fights itself.
bool AreHostile(int faction, int otherFaction) {
  return faction != otherFaction;
}

float NoticingRange(const NearestTargetQuery& query) {
  if (query.heardPlayer) {
    return query.range;
  }
  switch (query.playerStance) {
    case PlayerStance::Crouching:
      return query.sneakRangeMod * query.range;
    case PlayerStance::Prone:
      // The prone factor multiplies the crouching one: with a range of 30 and sneakRangeMod 0.4, a
      // crouching player shows within 12 metres and a prone one within 9.
      return 0.75f * query.sneakRangeMod * query.range;
    case PlayerStance::Standing:
      break;
  }
  return query.range;
}

}  // namespace

RegisteredNpc* NPCRegistry::LiveNpc(engine::Component* component) {
  if (component == nullptr || !component->IsActiveAndEnabled()) {
    return nullptr;
  }
  return dynamic_cast<RegisteredNpc*>(component);
}

void NPCRegistry::Register(engine::Component& npc) {
  assert(dynamic_cast<RegisteredNpc*>(&npc) != nullptr &&
         "register the NPC's behaviour component, which implements kit::RegisteredNpc");
  // A second entry for the same component would be offered each move order twice and counted
  // twice.
  if (std::find(Npcs.begin(), Npcs.end(), &npc) == Npcs.end()) {
    Npcs.emplace_back(npc);
  }
}

void NPCRegistry::Unregister(const engine::Node& npcNode) {
  std::erase_if(Npcs, [&](const engine::Handle<engine::Component>& entry) {
    return !entry || &entry->node() == &npcNode;
  });
}

bool NPCRegistry::IsRegistered(const engine::Node& npcNode) const {
  return std::any_of(Npcs.begin(), Npcs.end(), [&](const engine::Handle<engine::Component>& entry) {
    return entry && &entry->node() == &npcNode;
  });
}

NearestTarget NPCRegistry::GetNearestTarget(const NearestTargetQuery& query) const {
  // The nearest hostile NPC strictly inside the range; a tie keeps the earlier one.
  NearestTarget nearest;
  // Starting at the range lets one strict comparison both enforce the limit and find the minimum.
  float nearestDistance = query.range;
  for (const auto& entry : Npcs) {
    RegisteredNpc* candidate = LiveNpc(entry.Get());
    if (candidate == nullptr || &entry->node() == query.self ||
        !AreHostile(query.faction, candidate->Faction())) {
      continue;
    }
    const float distance = engine::Distance(query.position, entry->node().transform().position());
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = NearestTarget{NearestTarget::Kind::Npc, entry, distance};
    }
  }

  // The player, when it is nearer than that NPC and close enough to be noticed.
  const bool hostileToPlayer = query.faction != kPlayerSide;
  if (query.hunter || (hostileToPlayer && query.playerPresent)) {
    const float playerDistance = engine::Distance(query.position, query.playerPosition);
    // A hunter skips every test, playerPresent included. For others a tie goes to the NPC: a
    // player at 10 metres loses to an NPC at 8 or at 10.
    if (query.hunter ||
        (playerDistance < NoticingRange(query) && playerDistance < nearestDistance)) {
      return NearestTarget{NearestTarget::Kind::Player, nullptr, playerDistance};
    }
  }
  return nearest;
}

std::optional<int> NPCRegistry::FactionOf(const engine::Node& npcNode) const {
  for (const auto& entry : Npcs) {
    if (entry && &entry->node() == &npcNode) {
      if (auto* registered = dynamic_cast<RegisteredNpc*>(entry.Get())) {
        return registered->Faction();
      }
    }
  }
  return std::nullopt;
}

int NPCRegistry::MoveFollowersTo(engine::Vector3 point) {
  int moved = 0;
  // Orders may make NPCs register or leave, so work from a copy.
  const auto npcs = Npcs;
  for (const auto& entry : npcs) {
    // A refusal leaves moved at 0, so the next NPC asked is still offered the speaking part.
    if (RegisteredNpc* npc = LiveNpc(entry.Get());
        npc != nullptr && npc->TakeMoveOrder(point, moved == 0)) {
      ++moved;
    }
  }
  return moved;
}

NPCRegistry* NPCRegistry::Find(engine::World& world) {
  return world.FindComponent<NPCRegistry>();
}

}  // namespace kit
