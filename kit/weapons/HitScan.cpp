/*
 * Resolves a bullet in one raycast: a miss ends at full range, a hit records point, normal and
 * surface, and a damageable target is hurt before the result returns. SpreadDirection only bends
 * an aim, and its caller supplies the random disc point.
 */
#include "kit/weapons/HitScan.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/damage/DamageInfo.h"

namespace kit {

DamageInfo DamageBy(const Shooter& shooter, float amount, engine::Vector3 point,
                    engine::Vector3 direction) {
  DamageInfo damage;
  damage.amount = amount;
  damage.attackerPosition = shooter.position;
  damage.attacker = shooter.node;
  damage.fromPlayer = shooter.isPlayer;
  damage.hitPoint = point;
  damage.direction = direction;
  return damage;
}

HitScanResult FireHitScanBullet(engine::PhysicsWorld& physics, const WeaponConfig& config,
                                engine::Vector3 origin, engine::Vector3 direction,
                                engine::LayerMask mask, const Shooter& shooter) {
  HitScanResult result;
  engine::RaycastHit hit;
  if (!physics.Raycast(origin, direction, hit, config.range, mask)) {
    // A miss still gets an end point and distance, so callers can use them without checking hit.
    result.end = origin + direction * config.range;
    result.distance = config.range;
    return result;
  }
  result.hit = true;
  result.end = hit.point;
  result.normal = hit.normal;
  result.distance = hit.distance;

  result.surface = SurfaceOf(hit);
  engine::Node* target = hit.node.Get();
  Damageable* damageable = target != nullptr ? FindDamageable(*target) : nullptr;
  if (damageable == nullptr) {
    return result;
  }
  const DamageInfo damage =
      DamageBy(shooter, DamageAtDistance(config, hit.distance), hit.point, direction);
  // This is the amount sent to the target, noted before ApplyDamage, not what the target finally
  // loses.
  result.damage = damage.amount;
  result.hitCharacter = true;
  damageable->ApplyDamage(damage);
  return result;
}

engine::Vector3 SpreadDirection(engine::Vector3 forward, float spreadDegrees, float discX,
                                float discY) {
  // A point of the unit disc picks how far off the aim and which way round.
  const float offAim = spreadDegrees * std::sqrt(discX * discX + discY * discY);
  // No spread, or the disc's centre, returns the aim untouched.
  if (offAim <= 0.0f) {
    return forward;
  }
  const float around = std::atan2(discY, discX) * engine::kRad2Deg;
  const engine::Quaternion aim = engine::LookRotation(forward);
  // Read right to left: tilt off the axis, roll around it, then turn to the aim. With 4 degrees of
  // spread, disc point (0, 0.5) gives a 2 degree tilt rolled by 90. Points must lie within the
  // unit disc to stay inside the cone.
  const engine::Quaternion off = engine::AngleAxis(around, engine::kVectorForward) *
                                 engine::AngleAxis(offAim, engine::kVectorRight);
  return engine::Rotate(aim * off, engine::kVectorForward);
}

}  // namespace kit
