/*
 * Carries a grenade from throw to burst. The prefab builds the body, Throw launches it and
 * schedules Explode, and Explode damages what the blast reaches, starts the effects and destroys
 * the node. Damage is worked out in two passes: the first finds one reach for each target, the
 * second applies it.
 */
#include "kit/weapons/Grenade.h"

#include <memory>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "kit/damage/DamageInfo.h"
#include "kit/weapons/ShotEffects.h"
#include "kit/weapons/WeaponConfig.h"

namespace kit {

void Grenade::Throw(engine::Vector3 velocity) {
  // Without a rigidbody the launch is skipped, but the fuse below still runs.
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(velocity);
    body->SetAngularVelocity({360.0f, 90.0f, 0.0f});
  }
  Schedule("Explode", fuseTime, [this] { Explode(); });
}

void Grenade::IgnoreThrower(engine::Node& thrower) {
  auto* own = GetComponent<engine::Collider>();
  if (own == nullptr) {
    return;
  }
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
  for (engine::Collider* collider : thrower.GetComponentsInChildren<engine::Collider>(true)) {
    physics.IgnoreCollision(*own, *collider);
  }
}

void Grenade::Explode() {
  if (exploded) {
    return;
  }
  // Set before any damage is dealt, so a call back into Explode from a damaged target returns at
  // once instead of bursting again.
  exploded = true;
  const engine::Vector3 centre = node().transform().position();
  DamageInRadius(centre);
  // The bang plays from the effects, which outlive the grenade's node.
  if (ShotEffects* blast = effects.Get()) {
    blast->Explosion(centre, explosionSound);
  }
  world().Destroy(node());
}

namespace {

// Colliders whose damageables name the same BlastTarget give the same pointer, which is what lets
// the map below merge them into one entry.
Damageable* BlastTargetOf(engine::Node& node) {
  Damageable* damageable = FindDamageable(node);
  return damageable != nullptr ? &damageable->BlastTarget() : nullptr;
}

}  // namespace

void Grenade::DamageInRadius(engine::Vector3 centre) {
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
  // Each target is hurt once, by the nearest of its colliders that the blast can see, so a
  // body with many hit zones takes no more than one with a single capsule; a body part
  // stands for its body, and one part in front of another is no cover for it.
  struct Reach {
    float distance;
    engine::Vector3 point;
  };
  std::unordered_map<Damageable*, Reach> nearest;
  for (engine::Collider* collider : physics.OverlapSphere(centre, blastRadius, blastMask)) {
    Damageable* target = BlastTargetOf(collider->node());
    if (target == nullptr) {
      continue;
    }
    // Reach is measured to the collider's centre, not its surface. A sphere of radius 0.5 centred
    // 6.3 m away overlaps a 6 m blast yet has a distance of 6.3, beyond blastRadius.
    const engine::Vector3 point = collider->node().transform().TransformPoint(collider->center);
    engine::RaycastHit cover;
    // A blocked line still counts when the blocker resolves to the same target. A blocker with no
    // node, or one that takes no damage, is cover.
    if (physics.Linecast(centre, point, cover, coverMask) &&
        (!cover.node || BlastTargetOf(*cover.node) != target)) {
      continue;
    }
    const float distance = engine::Distance(centre, point);
    auto found = nearest.find(target);
    // Hit zones of one body at 3.5 m and 2.0 m leave the 2.0 m entry, whichever comes first.
    if (found == nearest.end() || distance < found->second.distance) {
      nearest[target] = Reach{distance, point};
    }
  }

  // Damage waits until the overlap and cover tests are done, so what one target does when hurt
  // can't alter the cover found for another. The map gives no fixed order of targets.
  for (const auto& [target, reach] : nearest) {
    DamageInfo blast;
    blast.amount = BlastDamageAtDistance(damage, blastRadius, reach.distance);
    blast.attackerPosition = centre;
    blast.attacker = attacker;
    blast.fromPlayer = fromPlayer;
    blast.isExplosion = true;
    blast.hitPoint = reach.point;
    blast.direction = engine::Normalized(reach.point - centre);
    if (blast.amount > 0.0f) {
      target->ApplyDamage(blast);
    }
  }
}

engine::Prefab GrenadePrefab(std::function<void(engine::Node&)> addModel) {
  // The callback is captured by value because the prefab uses it after this function has returned.
  return engine::Prefab("Grenade", [addModel](engine::Node& root) {
    root.SetLayer(kIgnoreRaycastLayer);
    auto& collider = root.AddComponent<engine::SphereCollider>();
    collider.radius = 0.06f;
    collider.bounciness = 0.3f;
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = 0.4f;
    body.drag = 0.1f;
    body.angularDrag = 0.5f;
    if (addModel) {
      addModel(root);
    } else {
      // Built on first use and shared by the grenades without a model of their own; its radius
      // equals the collider's, so the ball looks as large as it collides.
      static const auto mesh =
          std::make_shared<const engine::Mesh>(engine::MakeSphere(0.06f, 6, 8));
      static const auto material = [] {
        auto olive = std::make_shared<engine::Material>();
        olive->baseColour = {0.25f, 0.30f, 0.18f, 1.0f};
        return olive;
      }();
      root.AddComponent<engine::MeshRenderer>(mesh, material);
    }
    root.AddComponent<Grenade>();
  });
}

}  // namespace kit
