#include "kit/npc/NPCMoveTrigger.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "kit/npc/NpcBehaviour.h"

namespace kit {

namespace {

bool IsPlayer(const engine::Component& collider) {
  return collider.node().CompareTag("Player");
}

}  // namespace

void NPCMoveTrigger::OnTriggerEnter(engine::Component& other) {
  if (IsPlayer(other) && std::find(playerColliders_.begin(), playerColliders_.end(), &other) ==
                             playerColliders_.end()) {
    playerColliders_.emplace_back(other);
  }
}

void NPCMoveTrigger::OnTriggerExit(engine::Component& other) {
  std::erase_if(playerColliders_, [&](const engine::Handle<engine::Component>& collider) {
    return !collider || collider.Get() == &other;
  });
}

bool NPCMoveTrigger::PlayerInside() const {
  return std::any_of(playerColliders_.begin(), playerColliders_.end(),
                     [](const engine::Handle<engine::Component>& collider) {
                       return collider && collider->IsActiveAndEnabled();
                     });
}

void NPCMoveTrigger::Update() {
  engine::Component* behaviour = npc.Get();
  auto* orders = dynamic_cast<NpcBehaviour*>(behaviour);
  if (orders == nullptr) {
    return;
  }
  if (!usedUp_) {
    SendWhenPlayerInside(*behaviour, *orders);
  } else {
    FacePlayerOnArrival(*behaviour, *orders);
  }
}

// Checked every frame the player stays inside, since the NPC may become free only then.
void NPCMoveTrigger::SendWhenPlayerInside(engine::Component& behaviour, NpcBehaviour& orders) {
  if (!PlayerInside() || !behaviour.IsActiveAndEnabled() || orders.Followed()) {
    return;
  }
  orders.GoToPosition(movePosition, runToGoal);
  usedUp_ = true;
}

// A dead (disabled) NPC never arrives, and the trigger stays as it is.
void NPCMoveTrigger::FacePlayerOnArrival(engine::Component& behaviour, NpcBehaviour& orders) {
  if (!behaviour.IsActiveAndEnabled() ||
      engine::Distance(behaviour.node().transform().position(), movePosition) >=
          orders.PickNextDestDist()) {
    return;
  }
  // The order's GoToPosition raised cancelRotate; lowered, the new turn is not cut short.
  orders.SetCancelRotate(false);
  if (const engine::Node* player = world().FindWithTag("Player")) {
    orders.StartRotateTowards(player->transform().position(), kFaceTurnSpeed, kFaceTurnSeconds,
                              false);
  }
  orders.SetFollowed(false);
  node().SetActive(false);
}

}  // namespace kit
