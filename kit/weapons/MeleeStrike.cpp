#include "kit/weapons/MeleeStrike.h"

#include "engine/physics/PhysicsWorld.h"
#include "kit/damage/DamageInfo.h"

namespace kit {
namespace {

Damageable* DamageableHit(const engine::RaycastHit& hit) {
  engine::Node* node = hit.node.Get();
  return node != nullptr ? FindDamageable(*node) : nullptr;
}

// The aim's ray, then the ball if the ray met nothing that takes damage. The ball stops a
// radius short, so that it reaches no farther than the ray; and since it misses what it
// overlaps at the start, the ray is what strikes a body pressed against the player.
bool FindTarget(engine::PhysicsWorld& physics, const MeleeSwing& swing, engine::RaycastHit& hit) {
  const bool rayHit = physics.Raycast(swing.origin, swing.direction, hit, swing.range, swing.mask);
  if (rayHit && DamageableHit(hit) != nullptr) {
    return true;
  }
  engine::RaycastHit swept;
  const float reach = (rayHit ? hit.distance : swing.range) - kMeleeSweepRadius;
  if (reach > 0.0f &&
      physics.SphereCast(swing.origin, kMeleeSweepRadius, swing.direction, swept, reach,
                         swing.mask) &&
      DamageableHit(swept) != nullptr) {
    hit = swept;
    return true;
  }
  return rayHit;
}

}  // namespace

MeleeStrikeResult MeleeStrike(engine::PhysicsWorld& physics, const MeleeSwing& swing,
                              const Shooter& shooter) {
  MeleeStrikeResult result;
  engine::RaycastHit hit;
  if (!FindTarget(physics, swing, hit)) {
    return result;
  }
  result.hit = true;
  result.point = hit.point;
  result.normal = hit.normal;
  result.surface = SurfaceOf(hit);
  Damageable* target = DamageableHit(hit);
  if (target == nullptr) {
    return result;
  }
  target->ApplyDamage(DamageBy(shooter, swing.damage, hit.point, swing.direction));
  result.damage = swing.damage;
  return result;
}

}  // namespace kit
