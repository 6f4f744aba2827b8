#include "engine/physics/bullet/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/PhysicsEntries.h"
#include "engine/physics/bullet/RayCaster.h"

namespace engine::physics_internal {
namespace {

constexpr float kMinMove = 1e-5f;           // metres: shorter legs are not swept
constexpr int kMaxSlides = 4;               // wall contacts per leg of a move
constexpr int kMaxDepenetrations = 4;       // push-out rounds before a move
constexpr float kPenetrationSlack = 1e-3f;  // metres of overlap left alone
constexpr float kCeilingDot = -0.1f;        // normals below this face down: a ceiling
constexpr float kFaceProbeLift = 0.05f;     // metres above a contact the face probe starts
constexpr float kFaceProbeInset = 0.01f;    // metres past a contact, away from the capsule
constexpr float kFaceProbeLength = 0.1f;    // metres

// Deepest penetration per object, gathered from a contact test of the capsule.
class PushOut : public btCollisionWorld::ContactResultCallback {
 public:
  PushOut(const btCollisionObject& capsule, const QueryFilter& filter)
      : capsule_(capsule), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                           int /*partId0*/, int index0, const btCollisionObjectWrapper* wrapper1,
                           int /*partId1*/, int index1) override {
    const float distance = point.getDistance();
    if (distance >= -kPenetrationSlack) {
      return 0.0f;
    }
    const bool capsuleFirst = wrapper0->getCollisionObject() == &capsule_;
    const btCollisionObject* other =
        capsuleFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
    if (filter_.Reportable(other, capsuleFirst ? index1 : index0) == nullptr) {
      return 0.0f;
    }
    // The normal is on the second object and points toward the first.
    const btVector3 away = capsuleFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    if (-distance > depth) {
      depth = -distance;
      direction = away;
    }
    return 0.0f;
  }

  float depth = 0.0f;
  btVector3 direction{0.0f, 0.0f, 0.0f};

 private:
  const btCollisionObject& capsule_;
  const QueryFilter& filter_;
};

}  // namespace

CharacterMotor::CharacterMotor(BulletScene& scene, const CharacterController& controller,
                               ColliderEntry& entry)
    : scene_(scene),
      controller_(controller),
      entry_(entry),
      skin_(std::max(controller.skinWidth, 1e-4f)),
      walkableDot_(std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) * kDeg2Rad)) {
  if (const auto* capsule = dynamic_cast<const btCapsuleShape*>(entry.shape.shape)) {
    reachDown_ = capsule->getHalfHeight() + capsule->getRadius();
  }
  filter_.mover = &controller;
  filter_.collision = &scene.filter();
  filter_.moverLayer = controller.node().layer();
}

CharacterMotor::Result CharacterMotor::Move(Vector3 center, Vector3 motion, bool onWalkableGround) {
  center = Depenetrate(center);
  const Vector3 horizontal(motion.x, 0.0f, motion.z);
  const Result level = Attempt(center, horizontal, motion.y, false, onWalkableGround);
  const bool mayClimb =
      onWalkableGround && glm::length(horizontal) > kMinMove && controller_.stepOffset > 0.0f;
  if (!mayClimb || !HasFlag(level.flags, CollisionFlags::Sides)) {
    return level;
  }
  // Blocked while walking: climbing is worth it if it lands on walkable ground further on.
  const Result climbed = Attempt(center, horizontal, motion.y, true, onWalkableGround);
  const auto progress = [&center](const Result& result) {
    return glm::length(Vector3(result.center.x - center.x, 0.0f, result.center.z - center.z));
  };
  if (climbed.onWalkableGround && progress(climbed) > progress(level) + kMinMove) {
    return climbed;
  }
  return level;
}

CharacterMotor::Result CharacterMotor::Attempt(Vector3 center, Vector3 horizontal, float vertical,
                                               bool climb, bool onWalkableGround) const {
  Result result;
  Vector3 position = center;

  // Up: the jump first, then the climb, both stopped by a ceiling.
  const float rise = std::max(vertical, 0.0f);
  const float lift = climb ? controller_.stepOffset : 0.0f;
  float lifted = 0.0f;
  if (rise + lift > kMinMove) {
    const Contact ceiling = Sweep(position, kVectorUp, rise + lift + skin_);
    const float travel =
        ceiling.hit ? std::clamp(ceiling.distance - skin_, 0.0f, rise + lift) : rise + lift;
    position += kVectorUp * travel;
    lifted = std::max(0.0f, travel - rise);
    if (travel + kMinMove < rise) {
      result.flags |= CollisionFlags::Above;
    }
  }

  // Along.
  position = Slide(position, horizontal, result.flags);

  // Down: the fall and the climb's height, and a step further to keep to the ground.
  const float fall = lifted + std::max(-vertical, 0.0f);
  const bool snap = onWalkableGround && vertical <= 0.0f;
  const float reach = fall + (snap ? controller_.stepOffset : 0.0f);
  const Contact ground = Sweep(position, -kVectorUp, reach + skin_);
  const float travel = ground.hit ? std::clamp(ground.distance - skin_, 0.0f, reach) : reach;
  // Ground found after climbing must be no higher than a step above the start:
  // the corner of a taller ledge would otherwise pass for the top of a kerb.
  const bool withinStep =
      !climb || ground.point.y <= center.y - reachDown_ + controller_.stepOffset + skin_;
  const bool walkable = ground.hit && withinStep &&
                        (Walkable(ground.normal) || WalkableFaceBelow(ground.point, position));
  if (!ground.hit || (travel > fall + kMinMove && !walkable)) {
    // Nothing underfoot within the fall, or only steep ground past it: drop freely.
    result.center = position - kVectorUp * fall;
    return result;
  }
  position -= kVectorUp * travel;
  result.flags |= CollisionFlags::Below;
  result.onWalkableGround = walkable;
  if (!walkable && fall - travel > kMinMove) {
    // Steep ground turns the rest of the fall into a slide down it.
    position =
        Slide(position, ProjectOnPlane(-kVectorUp * (fall - travel), ground.normal), result.flags);
  }
  result.center = position;
  return result;
}

Vector3 CharacterMotor::Slide(Vector3 center, Vector3 motion, CollisionFlags& flags) const {
  Vector3 remaining = motion;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = glm::length(remaining);
    if (length <= kMinMove) {
      break;
    }
    const Vector3 direction = remaining / length;
    const Contact contact = Sweep(center, direction, length + skin_);
    if (!contact.hit) {
      center += remaining;
      break;
    }
    const float travel = std::clamp(contact.distance - skin_, 0.0f, length);
    center += direction * travel;
    remaining = direction * (length - travel);

    const float up = glm::dot(contact.normal, kVectorUp);
    Vector3 slideNormal = contact.normal;
    if (Walkable(contact.normal)) {
      flags |= CollisionFlags::Below;
    } else {
      flags |= up < kCeilingDot ? CollisionFlags::Above : CollisionFlags::Sides;
      // Walls and steep slopes turn the motion sideways, never up them.
      const Vector3 flat(contact.normal.x, 0.0f, contact.normal.z);
      if (up >= 0.0f && glm::length(flat) > kMinMove) {
        slideNormal = glm::normalize(flat);
      }
    }
    remaining -= slideNormal * glm::dot(remaining, slideNormal);
  }
  return center;
}

CharacterMotor::Contact CharacterMotor::Sweep(Vector3 from, Vector3 direction,
                                              float distance) const {
  Contact contact;
  const auto* capsule = static_cast<const btConvexShape*>(entry_.shape.shape);
  if (capsule == nullptr || distance <= kMinMove) {
    return contact;
  }
  const btTransform start = ToBullet(from, kQuaternionIdentity);
  const btTransform end = ToBullet(from + direction * distance, kQuaternionIdentity);
  SweepCollector collector(filter_, ToBullet(direction));
  scene_.dynamics().convexSweepTest(capsule, start, end, collector);
  if (!collector.found()) {
    return contact;
  }
  contact.hit = true;
  contact.distance = collector.fraction() * distance;
  contact.normal = ToEngine(collector.normal());
  contact.point = ToEngine(collector.point());
  return contact;
}

Vector3 CharacterMotor::Depenetrate(Vector3 center) const {
  btCollisionObject* capsule = entry_.object.get();
  if (capsule == nullptr) {
    return center;
  }
  btDiscreteDynamicsWorld& dynamics = scene_.dynamics();
  for (int round = 0; round < kMaxDepenetrations; ++round) {
    capsule->setWorldTransform(ToBullet(center, kQuaternionIdentity));
    btVector3 low;
    btVector3 high;
    capsule->getCollisionShape()->getAabb(capsule->getWorldTransform(), low, high);
    BoundsCollector candidates;
    dynamics.getBroadphase()->aabbTest(low, high, candidates);

    Vector3 push = kVectorZero;
    for (const btCollisionObject* candidate : candidates.objects) {
      // Dynamic bodies give way to the capsule in the solver; only what stays put pushes back.
      const ObjectOwner* owner = OwnerOf(candidate);
      const bool dynamicBody = owner != nullptr && owner->kind == ObjectOwner::Kind::Body &&
                               !candidate->isStaticOrKinematicObject();
      if (candidate == capsule || dynamicBody || !filter_.AcceptsAny(*candidate)) {
        continue;
      }
      PushOut pushOut(*capsule, filter_);
      dynamics.contactPairTest(capsule, const_cast<btCollisionObject*>(candidate), pushOut);
      if (pushOut.depth > 0.0f) {
        push += ToEngine(pushOut.direction) * pushOut.depth;
      }
    }
    if (glm::length(push) <= kMinMove) {
      break;
    }
    center += push;
  }
  scene_.PlaceCharacter(entry_, center);
  return center;
}

bool CharacterMotor::Walkable(Vector3 normal) const {
  return glm::dot(normal, kVectorUp) >= walkableDot_ - 1e-4f;
}

bool CharacterMotor::WalkableFaceBelow(Vector3 point, Vector3 center) const {
  Vector3 outward(point.x - center.x, 0.0f, point.z - center.z);
  outward = Normalized(outward);
  const Vector3 origin = point + kVectorUp * kFaceProbeLift + outward * kFaceProbeInset;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin - kVectorUp * kFaceProbeLength);
  RayCollector collector(filter_, from, to, nullptr);
  CastRay(scene_.dynamics(), from, to, collector);
  return collector.found() && Walkable(collector.best().normal);
}

}  // namespace engine::physics_internal
