/*
 * Decides which colliders a physics query may report and gathers the results Bullet hands to its
 * callbacks. Filtering has two stages: AcceptsAny judges a whole object before its shape is
 * tested, and Reportable turns a hit into a collider, judging the single part when the object is a
 * body with several. The ray and sweep collectors steer a running query through
 * m_closestHitFraction, lowering it when only nearer hits still matter. The overlap collector adds
 * to its caller's list, one entry per collider, while the bounds collector only lists candidates.
 */
#include "engine/physics/bullet/QueryCallbacks.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/PhysicsEntries.h"

namespace engine::physics_internal {
namespace {

// A sweep that meets a surface it is leaving (or sliding along) is not stopped by it.
constexpr float kLeavingDot = -1e-3f;

// For a compound, m_triangleIndex carries the child number rather than a triangle, which is how a
// body's part is found. No shape info gives -1, the whole object.
int PartIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info == nullptr ? -1 : info->m_triangleIndex;
}

}  // namespace

// ---- QueryFilter ---------------------------------------------------------------

bool QueryFilter::Accepts(const Collider& collider) const {
  if (!MaskContains(mask, collider.node().layer())) {
    return false;
  }
  // A filter with a mover must also have collision set, since both the layer matrix and the
  // ignored pairs are read through it.
  if (mover != nullptr) {
    return &collider != mover && collision->LayersCollide(moverLayer, collider.node().layer()) &&
           !collision->IsIgnored(*mover, collider);
  }
  return true;
}

// A body passes as soon as one part does, so a pass here does not clear the part that is finally
// hit; Reportable judges that one again.
bool QueryFilter::AcceptsAny(const btCollisionObject& object) const {
  const ObjectOwner* owner = OwnerOf(&object);
  if (owner == nullptr) {
    return false;
  }
  if (owner->kind == ObjectOwner::Kind::Collider) {
    const auto& entry = *static_cast<const ColliderEntry*>(owner);
    // Triggers never block a mover, so a filter with a mover drops them even when includeTriggers
    // is set.
    if (entry.role == ColliderRole::Trigger && (!includeTriggers || mover != nullptr)) {
      return false;
    }
    return Accepts(*entry.collider);
  }
  const auto& body = *static_cast<const BodyEntry*>(owner);
  return std::any_of(body.parts.begin(), body.parts.end(),
                     [this](const ColliderEntry* part) { return Accepts(*part->collider); });
}

Collider* QueryFilter::Reportable(const btCollisionObject* object, int partIndex) const {
  const ObjectOwner* owner = OwnerOf(object);
  if (owner == nullptr) {
    return nullptr;
  }
  if (owner->kind == ObjectOwner::Kind::Collider) {
    // Whole objects were already judged in needsCollision.
    return static_cast<const ColliderEntry*>(owner)->collider;
  }
  // A body may mix accepted and rejected parts, so the part that was hit decides, not the body.
  Collider* part = ColliderOf(object, partIndex);
  return part != nullptr && Accepts(*part) ? part : nullptr;
}

// ---- RayCollector ----------------------------------------------------------------

RayCollector::RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to,
                           std::vector<RaycastHit>* hits)
    : filter_(filter), from_(from), to_(to), length_((to - from).length()), hits_(hits) {
  if (hits_ != nullptr) {
    hits_->clear();
  }
}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return filter_.AcceptsAny(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The returned fraction tells Bullet how much of the ray still matters. A rejected part returns
// the old value, so it cannot hide an accepted collider behind it.
btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                       bool normalInWorldSpace) {
  Collider* collider =
      filter_.Reportable(result.m_collisionObject, PartIndexOf(result.m_localShapeInfo));
  if (collider == nullptr) {
    return m_closestHitFraction;
  }
  if (hits_ == nullptr) {
    // Closest only: later candidates must beat this one.
    m_closestHitFraction = result.m_hitFraction;
    // Overwrites the previous best without comparing, so callers must offer only hits no farther
    // than m_closestHitFraction.
    m_collisionObject = result.m_collisionObject;
    best_ = Describe(*collider, result, normalInWorldSpace);
    found_ = true;
    return result.m_hitFraction;
  }
  // Every collider once, at its nearest point (a mesh reports each triangle).
  const float distance = result.m_hitFraction * length_;
  // On a ray of length 10, a mesh hit at fraction 0.6 is stored with distance 6; a later triangle
  // of it at 0.4 gives 4 and replaces that entry. The list is in order of discovery, not of
  // distance.
  auto same = std::find_if(hits_->begin(), hits_->end(), [collider](const RaycastHit& hit) {
    return hit.collider.Get() == collider;
  });
  if (same == hits_->end()) {
    hits_->push_back(Describe(*collider, result, normalInWorldSpace));
  } else if (distance < same->distance) {
    *same = Describe(*collider, result, normalInWorldSpace);
  }
  found_ = true;
  // The fraction is left as it was, because shortening the ray here would lose colliders farther
  // along.
  return m_closestHitFraction;
}

RaycastHit RayCollector::Describe(Collider& collider,
                                  const btCollisionWorld::LocalRayResult& result,
                                  bool normalInWorldSpace) const {
  btVector3 normal = result.m_hitNormalLocal;
  // A local normal is only rotated by the object's basis; a translation would corrupt a direction.
  if (!normalInWorldSpace) {
    normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
  }
  RaycastHit hit;
  hit.point = ToEngine(from_.lerp(to_, result.m_hitFraction));
  hit.normal = ToEngine(normal.safeNormalize());
  hit.distance = result.m_hitFraction * length_;
  hit.collider = &collider;
  hit.node = &collider.node();
  return hit;
}

// ---- SweepCollector ----------------------------------------------------------------

SweepCollector::SweepCollector(const QueryFilter& filter, const btVector3& direction)
    : filter_(filter), direction_(direction) {}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return filter_.AcceptsAny(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The normal is made unit length first, so its dot product with the unit direction is a cosine.
// Moving along (1,0,0), a wall with normal (-1,0,0) gives -1 and stops the sweep, while a floor
// with normal (0,1,0) gives 0 and is passed over.
btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                         bool normalInWorldSpace) {
  btVector3 normal = result.m_hitNormalLocal;
  if (!normalInWorldSpace) {
    normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
  }
  normal.safeNormalize();
  // The sweep starts out of everything it is leaving: such contacts do not stop it.
  if (normal.dot(direction_) > kLeavingDot) {
    return m_closestHitFraction;
  }
  Collider* collider =
      filter_.Reportable(result.m_hitCollisionObject, PartIndexOf(result.m_localShapeInfo));
  if (collider == nullptr) {
    return m_closestHitFraction;
  }
  m_closestHitFraction = result.m_hitFraction;
  collider_ = collider;
  fraction_ = result.m_hitFraction;
  normal_ = normal;
  // Bullet gives a sweep's hit point in world space despite the field's name, so it needs no
  // transform.
  point_ = result.m_hitPointLocal;
  return result.m_hitFraction;
}

// ---- OverlapCollector ---------------------------------------------------------------

OverlapCollector::OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe,
                                   std::vector<Collider*>& found)
    : filter_(filter), probe_(probe), found_(found) {}

bool OverlapCollector::needsCollision(btBroadphaseProxy* /*proxy*/) const {
  return true;  // candidates were judged before the pair test
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point,
                                           const btCollisionObjectWrapper* wrapper0,
                                           int /*partId0*/, int index0,
                                           const btCollisionObjectWrapper* wrapper1,
                                           int /*partId1*/, int index1) {
  // Points still apart are dropped; a distance of exactly 0 counts as overlap.
  if (point.getDistance() > 0.0f) {
    return 0.0f;
  }
  // Bullet may hand over the pair in either order, so the probe's side is looked up before the
  // other side's object and part index are chosen.
  const bool probeFirst = wrapper0->getCollisionObject() == &probe_;
  const btCollisionObject* other =
      probeFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
  Collider* collider = filter_.Reportable(other, probeFirst ? index1 : index0);
  // One pair can yield several contact points, and found_ may already hold earlier candidates, so
  // duplicates are dropped here.
  if (collider != nullptr && std::find(found_.begin(), found_.end(), collider) == found_.end()) {
    found_.push_back(collider);
  }
  return 0.0f;
}

// ---- BoundsCollector -----------------------------------------------------------------

bool BoundsCollector::process(const btBroadphaseProxy* proxy) {
  // No filter is applied: overlapping bounds only make an object a candidate for an exact test.
  objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return true;
}

}  // namespace engine::physics_internal
