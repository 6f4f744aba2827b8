#include "kit/damage/CharacterDamage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "kit/Layers.h"
#include "kit/npc/NPCAttack.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/NPCSpawner.h"
#include "kit/npc/NpcBehaviour.h"

namespace kit {

void CharacterDamage::Awake() {
  if (!animator) {
    animator = node().GetComponentInChildren<engine::Animator>(true);
  }
}

void CharacterDamage::OnEnable() {
  // Spawners set the hit points before enabling the component; that is the NPC's full health.
  if (!maximumTaken_) {
    maximumHitPoints = hitPoints;
    maximumTaken_ = true;
  }
}

bool CharacterDamage::TakesDamage(const DamageInfo& damage) const {
  return !dead_ && !(damage.fromPlayer && ignorePlayerDamage) && !IsFriendlyFire(damage);
}

void CharacterDamage::ApplyDamage(const DamageInfo& damage) {
  if (!TakesDamage(damage)) {
    return;
  }
  DamageInfo dealt = damage;
  if (IsHitFromBehind(damage)) {
    dealt.amount *= fromBehindMultiplier;
  }
  const float before = hitPoints;
  hitPoints -= dealt.amount;
  if (hitPoints <= 0.0f) {
    Die(dealt);
    return;
  }
  onHit.Invoke(dealt, before);
}

// NPCs of one side do not hurt each other when a shot meant for an enemy strikes a friend.
bool CharacterDamage::IsFriendlyFire(const DamageInfo& damage) const {
  if (damage.fromPlayer || !damage.attacker) {
    return false;
  }
  const NPCRegistry* registry = NPCRegistry::Find(world());
  if (registry == nullptr) {
    return false;
  }
  const auto ownSide = registry->FactionOf(node());
  const auto attackerSide = registry->FactionOf(*damage.attacker);
  return ownSide && attackerSide && *ownSide == *attackerSide;
}

// The flag stays as the NPC's last sight test left it, so every player shot until its next
// look (a burst, a shotgun's pellets) lands in the back.
bool CharacterDamage::IsHitFromBehind(const DamageInfo& damage) const {
  if (!damage.fromPlayer || damage.isExplosion) {
    return false;
  }
  const auto* behaviour = node().GetComponent<NpcBehaviour>();
  return behaviour != nullptr && behaviour->PlayerIsBehind();
}

void CharacterDamage::Die(const DamageInfo& damage) {
  dead_ = true;

  // Listeners hear of the death before the body changes.
  onDeath.Invoke(*this, damage);
  if (node().IsBeingDestroyed()) {
    return;
  }

  // A corpse is no one's target, holds no spawner's place, does not move, speak or shoot.
  LeaveRegistryAndSpawner();
  EndBehaviour();
  if (auto* agent = node().GetComponent<engine::NavAgent>()) {
    agent->SetStopped(true);
  }
  for (NPCAttack* attack : node().GetComponentsInChildren<NPCAttack>(true)) {
    attack->SetEnabled(false);
  }

  MoveBodyToDeadLayer();
  if (animator && animator->controller() && !deathTrigger.empty()) {
    animator->SetTrigger(deathTrigger);
  }
  if (removeBody) {
    StartRoutine("RemoveBodyWhenDown", RemoveBodyWhenDown());
  }
}

void CharacterDamage::LeaveRegistryAndSpawner() {
  if (NPCRegistry* registry = NPCRegistry::Find(world())) {
    registry->Unregister(node());
  }
  if (const auto* behaviour = node().GetComponent<NpcBehaviour>()) {
    if (NPCSpawner* spawner = behaviour->Spawner().Get()) {
      spawner->ReportDeath(node());
    }
  }
}

// Disabling the behaviour component stops all of its routines, and other NPCs take a disabled
// behaviour for a dead one and drop it as their target.
void CharacterDamage::EndBehaviour() {
  auto* behaviour = node().GetComponent<NpcBehaviour>();
  if (behaviour == nullptr) {
    return;
  }
  if (engine::AudioSource* voice = behaviour->VocalFx()) {
    voice->Stop();
  }
  if (auto* component = dynamic_cast<engine::Component*>(behaviour)) {
    component->SetEnabled(false);
  }
}

void CharacterDamage::MoveBodyToDeadLayer() {
  for (engine::Collider* collider : node().GetComponentsInChildren<engine::Collider>(true)) {
    collider->node().SetLayer(kDeadBodyLayer);
  }
}

engine::Routine CharacterDamage::RemoveBodyWhenDown() {
  const engine::Clock& clock = world().clock();
  const double diedAt = clock.time();
  if (removeDelay > 0.0f) {
    co_await engine::WaitSeconds{removeDelay};
  } else {
    // The death state starts at the next animation step; wait until it has played through.
    while (clock.time() - diedAt < longestDeath) {
      co_await engine::NextFrame{};
      if (!animator || !animator->controller()) {
        break;
      }
      const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo();
      if (state.IsName(deathState) && state.normalizedTime >= 1.0f) {
        break;
      }
    }
  }
  world().Destroy(node());
}

}  // namespace kit
