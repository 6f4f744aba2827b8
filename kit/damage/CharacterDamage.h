#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "kit/damage/DamageInfo.h"

namespace kit {

// An NPC's hit points and death. It sits on the NPC's root node; its body parts
// (LocationDamage) pass their hits to it.
//
// On death, in this order: onDeath is raised (listeners still see the NPC whole), the NPC
// leaves the scene's NPC registry and its wave spawner, its behaviour ends (voice stopped,
// behaviour component disabled, which stops its routines and marks it dead to other NPCs), its
// navigation agent and attack components stop, every collider of the body moves to
// kDeadBodyLayer so shots pass through, the animator's death trigger is set, and the body is
// removed once the death clip has played (or after removeDelay).
//
// The player's shots at an NPC whose last sight test passed over the player standing behind it
// are hits from behind and deal fromBehindMultiplier times their damage. Blasts and NPC shots
// never do: a grenade is no stab in the back.
class CharacterDamage : public engine::Component, public Damageable {
 public:
  float hitPoints = 100.0f;  // hit points; set before the component is first enabled
  // Hit points the NPC started with: taken from hitPoints when first enabled.
  float maximumHitPoints = 100.0f;
  // Companions of the player: the player's hits are ignored altogether.
  bool ignorePlayerDamage = false;
  // Factor on the player's shots from behind the NPC's back (after the body part's multiplier).
  float fromBehindMultiplier = 2.0f;

  engine::Handle<engine::Animator> animator;  // the first one in the hierarchy when unset
  std::string deathTrigger = "Death";         // empty: no death animation
  std::string deathState = "Death";           // the state whose end removes the body
  // Seconds from death to removal; 0 waits for the death clip to end instead.
  float removeDelay = 0.0f;
  // Seconds after which a body is removed even if no death clip ended.
  float longestDeath = 10.0f;
  bool removeBody = true;

  // A living NPC survived a hit: the hit as dealt (multiplied when from behind) and the hit
  // points it had before it.
  engine::EventList<const DamageInfo&, float> onHit;
  // The hit that brought hit points to zero or below, raised once, before anything else
  // happens on death.
  engine::EventList<CharacterDamage&, const DamageInfo&> onDeath;

  void ApplyDamage(const DamageInfo& damage) override;
  // Not once dead, not the player's hits on a companion that ignores them, not a friend's.
  bool TakesDamage(const DamageInfo& damage) const override;
  bool IsDead() const { return dead_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool IsFriendlyFire(const DamageInfo& damage) const;
  bool IsHitFromBehind(const DamageInfo& damage) const;
  void Die(const DamageInfo& damage);
  void LeaveRegistryAndSpawner();
  void EndBehaviour();
  void MoveBodyToDeadLayer();
  engine::Routine RemoveBodyWhenDown();

  bool dead_ = false;
  bool maximumTaken_ = false;
};

}  // namespace kit
