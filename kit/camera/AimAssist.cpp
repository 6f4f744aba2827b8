/*
 * Bends the look turn of touch and gamepad players towards enemies. Adjust is the way in: it has
 * NearestPart search the registry's living enemies for the body part closest to the eye's forward,
 * then damps the turn, eases it, or both. NearestPart gets the parts from PartsOf, whose cache
 * follows the registry's slots, and tests the winner with InSight. The deltas are changed in
 * place, so the caller applies them afterwards.
 */
#include "kit/camera/AimAssist.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/Layers.h"
#include "kit/damage/LocationDamage.h"
#include "kit/input/InputControl.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/StoredSettings.h"

namespace kit {
namespace {

constexpr float kRadToDeg = 57.2957795f;

// Enemies whose root is this far off the view are not looked at part by part.
constexpr float kBodyConeDegrees = 30.0f;

// The collider's centre is local to its node and is brought into the world here; a part without a
// collider counts from its node's origin.
engine::Vector3 PartCentre(const LocationDamage& part) {
  const engine::Collider* collider = part.node().GetComponent<engine::Collider>();
  const engine::Vector3 centre = collider != nullptr ? collider->center : engine::kVectorZero;
  return part.node().transform().TransformPoint(centre);
}

}  // namespace

bool AimAssist::Active() const {
  const InputControl* control = input.Get();
  if (control == nullptr ||
      (control->lookDevice != LookDevice::Touch && control->lookDevice != LookDevice::Gamepad)) {
    return false;
  }
  const engine::KeyValueStore* store = StoreOf(world());
  return store == nullptr || !store->HasKey(kAimAssistKey) || store->GetInt(kAimAssistKey) != 0;
}

void AimAssist::Adjust(float& yawDelta, float& pitchDelta, float yaw, float pitch,
                       float deltaSeconds) {
  if (!IsActiveAndEnabled() || !Active() || !eye) {
    return;
  }
  const bool aiming = player && player->zoomed;
  Aim aim;
  // Searches the widest cone that can matter, by default 3.5 degrees from the hip and 5 down the
  // sights; each effect below checks its own cone again.
  if (!NearestPart(std::max(slowdownDegrees, aiming ? easeDegrees : 0.0f), aim)) {
    return;
  }
  // Over the body, the thumb's turn is damped.
  if (aim.degrees < slowdownDegrees) {
    // Damping comes before easing, so the drift added below is not slowed as well. By default a
    // turn of 2 degrees becomes 0.9.
    yawDelta *= slowdown;
    pitchDelta *= slowdown;
  }
  // Down the sights, the view drifts onto the part.
  if (aiming && aim.degrees < easeDegrees) {
    const engine::Vector3 to = aim.point - eye->transform().position();
    // Yaw is 0 along +z and grows towards +x: a part one metre ahead and one to the right lies at
    // 45 degrees.
    const float targetYaw = std::atan2(to.x, to.z) * kRadToDeg;
    const float targetPitch = std::atan2(to.y, std::hypot(to.x, to.z)) * kRadToDeg;
    // At 60 frames a second the default rate closes about 0.13 of the angle per frame, or 0.4 of 3
    // degrees. The cap keeps a frame longer than 0.125 seconds from overshooting.
    const float share = std::min(1.0f, easeRate * deltaSeconds);
    // DeltaAngle takes the short way round, so from 179 to -179 is 2 degrees. Pitch needs no such
    // care, as its target stays within 90 degrees either way.
    yawDelta += engine::DeltaAngle(yaw, targetYaw) * share;
    pitchDelta += (targetPitch - pitch) * share;
  }
}

bool AimAssist::NearestPart(float cone, Aim& best) const {
  const NPCRegistry* registry = NPCRegistry::Find(world());
  if (registry == nullptr) {
    return false;
  }
  const engine::Vector3 from = eye->transform().position();
  const engine::Vector3 forward = eye->transform().forward();
  const engine::Node* bestNpc = nullptr;
  parts_.resize(registry->Npcs.size());
  for (size_t index = 0; index < registry->Npcs.size(); ++index) {
    const auto& entry = registry->Npcs[index];
    const RegisteredNpc* npc = NPCRegistry::LiveNpc(entry.Get());
    if (npc == nullptr || npc->Faction() == kPlayerSide) {
      continue;
    }
    const engine::Node& root = entry->node();
    const engine::Vector3 toRoot = root.transform().position() - from;
    const float distance = glm::length(toRoot);
    // Within 2 metres the body cone is skipped, because a close enemy's root can be far off the
    // view while a part fills it: a root 1 metre ahead and 1.6 below the eye is about 58 degrees
    // off a level view.
    if (distance > range ||
        (distance > 2.0f && engine::Angle(forward, toRoot) > kBodyConeDegrees)) {
      continue;
    }
    for (const engine::Handle<LocationDamage>& handle : PartsOf(index, entry)) {
      const LocationDamage* part = handle.Get();
      if (part == nullptr || !part->node().activeInHierarchy()) {
        continue;
      }
      const engine::Vector3 centre = PartCentre(*part);
      const float degrees = engine::Angle(forward, centre - from);
      // The best angle starts at 180, so the first part inside the cone is taken; on a tie the
      // earlier one stays.
      if (degrees < cone && degrees < best.degrees) {
        best = Aim{centre, degrees};
        bestNpc = &root;
      }
    }
  }
  // Just the winner gets a ray. If it is hidden there is no help this frame, even with another
  // part in view.
  return bestNpc != nullptr && InSight(from, best, *bestNpc);
}

const std::vector<engine::Handle<LocationDamage>>& AimAssist::PartsOf(
    size_t index, const engine::Handle<engine::Component>& npc) const {
  NpcParts& known = parts_[index];
  // A handle to a destroyed NPC reads as null, so a new one in the slot is never mistaken for
  // the old even at the same address.
  if (known.npc.Get() == nullptr || known.npc != npc) {
    known.npc = npc;
    known.parts.clear();
    // Inactive parts are kept as well, so one switched on later counts without a new search;
    // NearestPart checks that on each pass.
    for (LocationDamage* part : npc->node().GetComponentsInChildren<LocationDamage>(true)) {
      known.parts.emplace_back(*part);
    }
  }
  return known.parts;
}

// Nothing but the enemy itself between the eye and the part.
bool AimAssist::InSight(engine::Vector3 from, const Aim& aim, const engine::Node& npc) const {
  engine::RaycastHit hit;
  const engine::Vector3 to = aim.point - from;
  // The ray runs half a metre past the part's centre, and meeting nothing at all counts as in
  // sight.
  if (!engine::PhysicsWorld::Of(world()).Raycast(from, to, hit, glm::length(to) + 0.5f,
                                                 kPlayerBulletMask)) {
    return true;
  }
  const engine::Node* met = hit.node.Get();
  // Any node of the same enemy will do, so an arm in front of the chest does not block the view.
  return met != nullptr && (met == &npc || met->IsChildOf(npc));
}

}  // namespace kit
