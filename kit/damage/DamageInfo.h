#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"

namespace kit {

// One hit, as the weapon or explosion that dealt it describes it.
struct DamageInfo {
  float amount = 0.0f;                     // hit points
  engine::Vector3 attackerPosition{0.0f};  // metres, where the shot or blast came from
  engine::Handle<engine::Node> attacker;   // the player's or NPC's node; empty when unknown
  bool fromPlayer = false;
  bool isExplosion = false;
  engine::Vector3 hitPoint{0.0f};
  engine::Vector3 direction{0.0f};  // unit vector the shot travelled along
};

// Implemented by the components that take damage: the player's body, an NPC's
// damage component and its body parts, practice targets.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDamage(const DamageInfo& damage) = 0;
  // Whether ApplyDamage would take this hit rather than ignore it.
  virtual bool TakesDamage(const DamageInfo& /*damage*/) const { return true; }
  // What a blast that reaches this hurts: itself, or the whole body a part belongs to, so
  // that a blast hurts a body once, however many of its parts it reaches.
  virtual Damageable& BlastTarget() { return *this; }
};

// The component that takes damage for a hit on `node`: on the node itself or
// the nearest parent that has one, so a body part answers before its body.
Damageable* FindDamageable(engine::Node& node);

}  // namespace kit
