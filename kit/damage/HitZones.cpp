/*
 * Fits a character's bones with colliders and LocationDamage parts, so that a hit can be scaled by
 * where it lands. A table describes the humanoid zones, and AddHitZones looks up each zone's bone
 * by name, builds the collider and part there, then turns off collisions between the new colliders
 * and those the character already had. The parts find their CharacterDamage themselves and pass
 * hits on to it.
 */
#include "kit/damage/HitZones.h"

#include <array>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "kit/Layers.h"

namespace kit {

namespace {

// LocationDamage applies these to the player's hits only; an NPC's shot keeps its amount.
// CharacterDamage's factor for hits from behind multiplies on top: a 20 point shot deals 40 to the
// head, and 80 from behind at the default factor of 2.
constexpr float kHeadMultiplier = 2.0f;
constexpr float kTorsoMultiplier = 1.0f;
constexpr float kLimbMultiplier = 0.75f;

constexpr HitZone Box(std::string_view bone, engine::Vector3 center, engine::Vector3 size,
                      float multiplier) {
  // The radius and height here are fillers, since AddCollider reads only size and center for a
  // box.
  return HitZone{bone, HitZone::Shape::Box, center, size, 0.1f, 0.3f, multiplier, false};
}

// A limb segment hanging `length` metres down the bone's -Y.
constexpr HitZone Limb(std::string_view bone, float length, float radius) {
  // The height includes both round caps, so the straight part spans the bone and the caps reach
  // one radius past its ends. For length 0.42 and radius 0.08 the center lies at -0.21 and the
  // height is 0.58, covering y from 0.08 down to -0.50.
  return HitZone{bone,
                 HitZone::Shape::Capsule,
                 {0.0f, -0.5f * length, 0.0f},
                 engine::Vector3(0.2f),
                 radius,
                 length + 2.0f * radius,
                 kLimbMultiplier,
                 false};
}

constexpr std::array kHumanoidZones{
    HitZone{"Head",
            HitZone::Shape::Sphere,
            {0.0f, 0.11f, 0.0f},
            engine::Vector3(0.2f),
            0.135f,
            0.3f,
            kHeadMultiplier,
            true},
    Box("Chest", {0.0f, 0.11f, 0.0f}, {0.40f, 0.30f, 0.26f}, kTorsoMultiplier),
    Box("Spine", {0.0f, 0.10f, 0.0f}, {0.31f, 0.20f, 0.21f}, kTorsoMultiplier),
    Box("Hips", {0.0f, -0.03f, 0.0f}, {0.33f, 0.20f, 0.23f}, kTorsoMultiplier),
    Limb("LeftUpperArm", 0.31f, 0.06f),
    Limb("RightUpperArm", 0.31f, 0.06f),
    Limb("LeftForearm", 0.33f, 0.05f),
    Limb("RightForearm", 0.33f, 0.05f),
    Limb("LeftUpperLeg", 0.42f, 0.08f),
    Limb("RightUpperLeg", 0.42f, 0.08f),
    Limb("LeftLowerLeg", 0.34f, 0.065f),
    Limb("RightLowerLeg", 0.34f, 0.065f),
    Box("LeftFoot", {0.0f, -0.04f, 0.05f}, {0.10f, 0.08f, 0.24f}, kLimbMultiplier),
    Box("RightFoot", {0.0f, -0.04f, 0.05f}, {0.10f, 0.08f, 0.24f}, kLimbMultiplier),
};

// The node itself is tested before its children, and the first match wins, so a second bone of the
// same name further on is never reached.
engine::Node* FindByName(engine::Node& node, std::string_view name) {
  if (node.name() == name) {
    return &node;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    if (engine::Node* found = FindByName(node.Child(i), name)) {
      return found;
    }
  }
  return nullptr;
}

engine::Collider& AddCollider(engine::Node& bone, const HitZone& zone) {
  switch (zone.shape) {
    case HitZone::Shape::Sphere: {
      auto& sphere = bone.AddComponent<engine::SphereCollider>();
      sphere.radius = zone.radius;
      sphere.center = zone.center;
      return sphere;
    }
    case HitZone::Shape::Capsule: {
      auto& capsule = bone.AddComponent<engine::CapsuleCollider>();
      capsule.radius = zone.radius;
      capsule.height = zone.height;
      capsule.center = zone.center;
      return capsule;
    }
    case HitZone::Shape::Box:
      break;
  }
  auto& box = bone.AddComponent<engine::BoxCollider>();
  box.size = zone.size;
  box.center = zone.center;
  return box;
}

}  // namespace

std::span<const HitZone> HumanoidHitZones() {
  return kHumanoidZones;
}

std::vector<LocationDamage*> AddHitZones(engine::Node& root, std::span<const HitZone> zones,
                                         const engine::AudioClipRef& headShotSound) {
  engine::World& world = root.world();
  // Gathered before any zone is added, so the list holds only the character's earlier colliders.
  // Calling this twice on one character would give each bone a second collider and part.
  const std::vector<engine::Collider*> bodyColliders =
      root.GetComponentsInChildren<engine::Collider>(true);

  // Fields go in before the new components wake, so colliders enter physics with their shapes.
  std::vector<LocationDamage*> parts;
  std::vector<engine::Collider*> zoneColliders;
  {
    engine::World::BuildScope scope(world);
    for (const HitZone& zone : zones) {
      engine::Node* bone = FindByName(root, zone.boneName);
      if (bone == nullptr) {
        continue;
      }
      bone->SetLayer(kNpcLayer);
      zoneColliders.push_back(&AddCollider(*bone, zone));
      auto& part = bone->AddComponent<LocationDamage>();
      part.damageMultiplier = zone.damageMultiplier;
      // LocationDamage counts head-shot kills only on parts that hold a sound, so the clip also
      // marks the part as a head; passing a null clip turns head-shot kills off.
      if (zone.head) {
        part.headShotSound = headShotSound;
      }
      parts.push_back(&part);
    }
  }

  // The zones ride on the character; they must not push its own capsule about.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  for (engine::Collider* zoneCollider : zoneColliders) {
    // Only pairs of a new and an earlier collider are exempted: the 14 humanoid zones and one
    // capsule make 14 calls.
    for (engine::Collider* bodyCollider : bodyColliders) {
      physics.IgnoreCollision(*zoneCollider, *bodyCollider);
    }
  }
  return parts;
}

}  // namespace kit
