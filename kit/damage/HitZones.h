#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "kit/damage/LocationDamage.h"

namespace kit {

// One hit zone: a collider on a named bone of a character rig, in the bone's space.
struct HitZone {
  enum class Shape { Box, Sphere, Capsule };

  std::string_view boneName;
  Shape shape = Shape::Box;
  engine::Vector3 center{0.0f};  // metres, bone space
  engine::Vector3 size{0.2f};    // box edge lengths, metres
  float radius = 0.1f;           // sphere and capsule, metres
  float height = 0.3f;           // capsule, end to end along the bone's Y, metres
  float damageMultiplier = 1.0f;
  bool head = false;  // takes the head-shot sound
};

// Zones for a humanoid rig whose bones carry the usual names (Head, Chest, Spine, Hips,
// Left/Right UpperArm, Forearm, UpperLeg, LowerLeg, Foot; limbs hanging along the bone's -Y)
// and a 1.8 m figure: the head takes double damage, the torso plain, the limbs three quarters.
std::span<const HitZone> HumanoidHitZones();

// Puts a collider and a LocationDamage on each zone's bone below `root` (searched by name,
// depth first; zones whose bone is missing are skipped). The bones move to kNpcLayer, head
// parts get `headShotSound`, and the new colliders stop colliding with the character's other
// colliders (its capsule, say). Returns the parts made, in zone order.
std::vector<LocationDamage*> AddHitZones(engine::Node& root, std::span<const HitZone> zones,
                                         const engine::AudioClipRef& headShotSound);

}  // namespace kit
