/*
 * Finds what a ray hits by walking the world's broadphase and testing each accepted object's
 * shape. CastRay starts the walk, BroadphaseRay::process filters each object, and Test picks a
 * closed-form routine, descends into a compound's children or hands the shape to Bullet. Hits end
 * up in the RayCollector, whose m_closestHitFraction in turn rules out farther ones. The
 * closed-form routines work in the shape's own frame and measure hits as a fraction of the whole
 * ray, so results from different shapes compare directly.
 */
#include "engine/physics/bullet/RayCaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/bullet/QueryCallbacks.h"

namespace engine::physics_internal {
namespace {

constexpr btScalar kParallel = 1e-12f;  // squared lengths below this have no direction

// The smallest t >= 0 where from + t * direction meets the ball at center,
// given that from lies outside it.
bool BallEntry(const btVector3& from, const btVector3& direction, const btVector3& center,
               btScalar radius, btScalar& t) {
  // Solves a*t*t + 2*b*t + c = 0; with the 2 kept out of b, the usual factors 4 and 2 cancel. From
  // (-3,0,0) along (4,0,0) to a ball of radius 1 at the origin: a = 16, b = -12, c = 8,
  // discriminant 16, so t = (12 - 4) / 16 = 0.5, the point (-1,0,0).
  const btVector3 offset = from - center;
  const btScalar a = direction.length2();
  const btScalar b = offset.dot(direction);
  const btScalar c = offset.length2() - radius * radius;
  const btScalar discriminant = b * b - a * c;
  // A vanishing a would divide by zero below; it occurs when a capsule's flattened ray runs along
  // the axis. A negative discriminant means the line misses the ball.
  if (a < kParallel || discriminant < 0.0f) {
    return false;
  }
  t = (-b - std::sqrt(discriminant)) / a;
  return t >= 0.0f;
}

class BroadphaseRay : public btBroadphaseRayCallback {
 public:
  // Fills the fields Bullet's tree walk uses to test bounds against the ray. The ends must differ,
  // or normalize has no direction to work with; CastRay ensures that.
  BroadphaseRay(const btVector3& from, const btVector3& to, RayCollector& collector)
      : from_(from), to_(to), collector_(collector) {
    btVector3 direction = to - from;
    direction.normalize();
    for (int i = 0; i < 3; ++i) {
      // Zero components get a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] =
          direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // With a unit direction this is the ray's length, so bounds beyond the end are skipped.
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start.
    if (collector_.m_closestHitFraction <= 0.0f) {
      return false;
    }
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!collector_.needsCollision(object->getBroadphaseHandle())) {
      return true;
    }
    Test(object, object->getCollisionShape(), object->getWorldTransform(), -1);
    return true;
  }

 private:
  void Test(const btCollisionObject* object, const btCollisionShape* shape,
            const btTransform& place, int partIndex) {
    btScalar fraction = 0.0f;
    btVector3 normal;
    bool hit = false;
    bool closedForm = true;
    // A rigid transform keeps proportions along the ray, so a fraction found in the local frame
    // holds in the world unchanged.
    const btTransform toLocal = place.inverse();
    const btVector3 from = toLocal * from_;
    const btVector3 to = toLocal * to_;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        // btBoxShape stores its extents reduced by the collision margin; this getter returns the
        // full size.
        hit = RayBox(from, to, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                     fraction, normal);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit = RaySphere(from, to, static_cast<const btSphereShape*>(shape)->getRadius(), fraction,
                        normal);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        hit = RayCapsule(from, to, capsule->getRadius(), capsule->getHalfHeight(),
                         capsule->getUpAxis(), fraction, normal);
        break;
      }
      case COMPOUND_SHAPE_PROXYTYPE: {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // Children are placed relative to the compound and tested under their own index, which
        // lets the collector name the part. In closest-only mode each accepted hit shortens the
        // search for the children after it.
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
          Test(object, compound->getChildShape(i), place * compound->getChildTransform(i), i);
        }
        return;
      }
      default:
        closedForm = false;
        break;
    }
    if (!closedForm) {
      btTransform fromPlace = btTransform::getIdentity();
      btTransform toPlace = btTransform::getIdentity();
      fromPlace.setOrigin(from_);
      toPlace.setOrigin(to_);
      // Takes the world-space ends, not the local ones, and reports straight to the collector.
      btCollisionWorld::rayTestSingle(fromPlace, toPlace, const_cast<btCollisionObject*>(object),
                                      shape, place, collector_);
      return;
    }
    // The collector does not compare distances in closest-only mode, so farther hits must be
    // stopped here.
    if (!hit || fraction > collector_.m_closestHitFraction) {
      return;
    }
    // The child index goes where the collector reads it; a null info stands for a whole object.
    btCollisionWorld::LocalShapeInfo part{-1, partIndex};
    btCollisionWorld::LocalRayResult result(object, partIndex >= 0 ? &part : nullptr,
                                            place.getBasis() * normal, fraction);
    collector_.addSingleResult(result, true);
  }

  btVector3 from_;
  btVector3 to_;
  RayCollector& collector_;
};

}  // namespace

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             RayCollector& collector) {
  // Rays shorter than about 1e-6 leave the collector untouched, so nothing is found.
  if ((to - from).length2() < kParallel) {
    return;
  }
  BroadphaseRay ray(from, to, collector);
  world.getBroadphase()->rayTest(from, to, ray);
}

// Clips the ray against three pairs of faces: it is inside the box between the latest entry and
// the earliest exit. From (-4,0,0) to (4,0,0) with half extents 1, x gives 0.375 to 0.625 and y
// and z set no limit, so fraction is 0.375 and the normal (-1,0,0).
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& halfExtents,
            btScalar& fraction, btVector3& normal) {
  const btVector3 direction = to - from;
  btScalar enter = -std::numeric_limits<btScalar>::infinity();
  btScalar exit = std::numeric_limits<btScalar>::infinity();
  int enterAxis = -1;
  btScalar enterSide = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar half = halfExtents[axis];
    if (std::abs(direction[axis]) < kParallel) {
      // Parallel to this pair of faces: inside the slab or never.
      if (from[axis] < -half || from[axis] > half) {
        return false;
      }
      continue;
    }
    btScalar near = (-half - from[axis]) / direction[axis];
    btScalar far = (half - from[axis]) / direction[axis];
    // A ray going up the axis enters by the negative face; swapping near and far means it goes
    // down and enters by the positive one.
    btScalar side = -1.0f;
    if (near > far) {
      std::swap(near, far);
      side = 1.0f;
    }
    // On a tie at an edge the earlier axis keeps the normal.
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSide = side;
    }
    exit = std::min(exit, far);
    if (enter > exit) {
      return false;
    }
  }
  if (enterAxis < 0 || enter < 0.0f || enter > 1.0f) {
    return false;  // starts inside, lies behind, or out of reach
  }
  fraction = enter;
  normal.setZero();
  normal[enterAxis] = enterSide;
  return true;
}

bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& fraction,
               btVector3& normal) {
  const btVector3 center(0.0f, 0.0f, 0.0f);
  btScalar t = 0.0f;
  // The inside test comes first because BallEntry expects a start outside the ball.
  if (from.length2() < radius * radius || !BallEntry(from, to - from, center, radius, t) ||
      t > 1.0f) {
    return false;
  }
  fraction = t;
  normal = (from + (to - from) * t) / radius;
  return true;
}

bool RayCapsule(const btVector3& from, const btVector3& to, btScalar radius, btScalar halfHeight,
                int axis, btScalar& fraction, btVector3& normal) {
  const btVector3 direction = to - from;
  // Inside: closer to the core segment than the radius.
  btVector3 nearest(0.0f, 0.0f, 0.0f);
  // With radius 0.5, half height 1 and axis 1, a start at (0,1.3,0) has its nearest core point at
  // y = 1, only 0.3 away, so it is inside.
  nearest[axis] = std::clamp(from[axis], -halfHeight, halfHeight);
  if ((from - nearest).length2() < radius * radius) {
    return false;
  }

  // Infinity stands for no hit yet, so the final check against 1 rejects both a miss and a hit
  // past the end.
  btScalar best = std::numeric_limits<btScalar>::infinity();
  // The round side: the cylinder about the axis, within the core's length.
  btVector3 flatFrom = from;
  btVector3 flatDirection = direction;
  // Dropping the axis component turns the cylinder into a circle while t still measures the full
  // ray. A start beyond an end but within the radius gives a negative t here and is left to the
  // round ends.
  flatFrom[axis] = 0.0f;
  flatDirection[axis] = 0.0f;
  btScalar t = 0.0f;
  if (BallEntry(flatFrom, flatDirection, btVector3(0.0f, 0.0f, 0.0f), radius, t)) {
    const btScalar along = from[axis] + direction[axis] * t;
    if (along >= -halfHeight && along <= halfHeight) {
      best = t;
      normal = (flatFrom + flatDirection * t) / radius;
    }
  }
  // The two round ends; any hit on their inner halves lies behind an earlier one.
  for (const btScalar end : {-halfHeight, halfHeight}) {
    btVector3 center(0.0f, 0.0f, 0.0f);
    center[axis] = end;
    // normal may already be written when the function returns false, so callers must read it only
    // on success.
    if (BallEntry(from, direction, center, radius, t) && t < best) {
      best = t;
      normal = (from + direction * t - center) / radius;
    }
  }
  if (best > 1.0f) {
    return false;
  }
  fraction = best;
  return true;
}

}  // namespace engine::physics_internal
