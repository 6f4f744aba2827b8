/*
 * Casts one ray from the eye each frame and lets what it meets decide what the use button does.
 * The companion found is kept even without a press, so companionInSight reflects the latest
 * Update. On a press a companion in reach is commanded; otherwise a hit on the default layer sends
 * the followers there.
 */
#include "kit/player/PlayerUse.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "kit/input/InputControl.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/NpcBehaviour.h"
#include "kit/npc/RegisteredNpc.h"
#include "kit/player/FPSWalker.h"

namespace kit {

NpcBehaviour* PlayerUse::companionInSight() const {
  return dynamic_cast<NpcBehaviour*>(companion_.Get());
}

void PlayerUse::Update() {
  engine::RaycastHit hit;
  const bool hitSomething = CastUseRay(hit);
  NpcBehaviour* companion = hitSomething ? AnsweringCompanion(hit) : nullptr;
  // Casting null yields null, so looking away clears the last companion.
  companion_ = dynamic_cast<engine::Component*>(companion);
  const InputControl* control = input.Get();
  if (!hitSomething || control == nullptr || !control->usePress) {
    return;
  }
  if (companion != nullptr) {
    Command(*companion);
  } else if (hit.node && hit.node->layer() == kDefaultLayer && hit.distance <= moveOrderRange) {
    SendFollowers(hit.point);
  }
}

bool PlayerUse::CastUseRay(engine::RaycastHit& hit) const {
  const engine::Node* from = eye.Get();
  // Without an eye the main camera serves; with neither, nothing is hit and use does nothing.
  if (from == nullptr) {
    const engine::Camera* main = engine::Camera::Main(world());
    from = main != nullptr ? &main->node() : nullptr;
  }
  if (from == nullptr) {
    return false;
  }
  const engine::Transform& view = from->transform();
  // The ray spans the longer range, so callers check hit.distance themselves: with ranges 3 and
  // 20, an NPC at 10 is hit but not commanded.
  return engine::PhysicsWorld::Of(world()).Raycast(view.position(), view.forward(), hit,
                                                   std::max(commandRange, moveOrderRange), mask);
}

// A body part (or the body) of an NPC on the player's side that follows on use and whose
// behaviour runs, within reach.
NpcBehaviour* PlayerUse::AnsweringCompanion(const engine::RaycastHit& hit) const {
  const engine::Node* part = hit.node.Get();
  if (part == nullptr || part->layer() != kNpcLayer || hit.distance > commandRange) {
    return nullptr;
  }
  auto* npc = part->GetComponentInParent<NpcBehaviour>();
  const RegisteredNpc* registered = NPCRegistry::LiveNpc(dynamic_cast<engine::Component*>(npc));
  if (registered == nullptr || registered->Faction() != kPlayerSide || !npc->FollowOnUse()) {
    return nullptr;
  }
  return npc;
}

void PlayerUse::Command(NpcBehaviour& npc) {
  npc.CommandNPC();
  // A sprint button still held stays ignored until it is let go.
  if (FPSWalker* body = walker.Get()) {
    body->CancelSprint();
  }
  onCommanded.Invoke(npc);
}

void PlayerUse::SendFollowers(engine::Vector3 point) {
  NPCRegistry* registry = NPCRegistry::Find(world());
  const int sent = registry != nullptr ? registry->MoveFollowersTo(point) : 0;
  // Raised even when nobody was sent, so listeners must accept a count of 0.
  onFollowersSent.Invoke(point, sent);
}

}  // namespace kit
