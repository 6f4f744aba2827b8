#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "kit/weapons/HitScan.h"
#include "kit/weapons/ImpactSurface.h"

namespace engine {
class PhysicsWorld;
}

namespace kit {

// One swing of a weapon's butt or grip, from the eye along the aim.
struct MeleeSwing {
  engine::Vector3 origin{0.0f};
  engine::Vector3 direction{0.0f, 0.0f, 1.0f};  // unit
  float range = 2.0f;                           // metres
  float damage = 50.0f;                         // hit points
  engine::LayerMask mask = engine::kAllLayers;
};

// What the swing met.
struct MeleeStrikeResult {
  bool hit = false;
  engine::Vector3 point{0.0f};
  engine::Vector3 normal{0.0f};
  ImpactSurface surface = ImpactSurface::Hard;
  float damage = 0.0f;  // hit points dealt; 0 when it met nothing that takes damage
};

// Radius of the ball swept when the aim's own ray finds nothing to hurt, metres: a body a
// hand's breadth off the crosshair is still struck, as a swung weapon would.
inline constexpr float kMeleeSweepRadius = 0.25f;

// Strikes once: whatever takes damage for the first collider on the aim, or else for the
// first one a ball sweeps into, takes the swing's full damage, once, however many of its
// colliders the swing touched. A wall in front of the target shields it.
MeleeStrikeResult MeleeStrike(engine::PhysicsWorld& physics, const MeleeSwing& swing,
                              const Shooter& shooter);

}  // namespace kit
