#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "kit/weapons/ImpactSurface.h"
#include "kit/weapons/WeaponConfig.h"

namespace engine {
class PhysicsWorld;
}

namespace kit {

struct DamageInfo;

// What one bullet did.
struct HitScanResult {
  bool hit = false;
  engine::Vector3 end{0.0f};     // where the bullet stopped: the hit point or the end of range
  engine::Vector3 normal{0.0f};  // surface normal at the hit
  float distance = 0.0f;         // metres
  float damage = 0.0f;           // hit points dealt (0 when it met nothing that takes damage)
  bool hitCharacter = false;     // it met something that takes damage
  ImpactSurface surface = ImpactSurface::Hard;  // what it met, when it hit
};

// Who fires a bullet, for the damage it carries.
struct Shooter {
  engine::Handle<engine::Node> node;
  engine::Vector3 position{0.0f};
  bool isPlayer = true;
};

// The hit `shooter` deals: `amount` hit points at `point`, travelling along `direction`.
DamageInfo DamageBy(const Shooter& shooter, float amount, engine::Vector3 point,
                    engine::Vector3 direction);

// Casts one bullet of `config` from `origin` along `direction` (unit) against `mask` and
// applies its damage by distance to whatever takes damage for the collider it meets.
HitScanResult FireHitScanBullet(engine::PhysicsWorld& physics, const WeaponConfig& config,
                                engine::Vector3 origin, engine::Vector3 direction,
                                engine::LayerMask mask, const Shooter& shooter);

// `forward` turned by a random angle of up to `spreadDegrees`, evenly over the cone's disc.
engine::Vector3 SpreadDirection(engine::Vector3 forward, float spreadDegrees, float discX,
                                float discY);

}  // namespace kit
