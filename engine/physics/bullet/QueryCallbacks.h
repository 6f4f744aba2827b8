#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace engine::physics_internal {

class CollisionFilter;

// Which colliders a query may report.
struct QueryFilter {
  LayerMask mask = kAllLayers;
  bool includeTriggers = false;
  // Character sweeps: only what blocks this collider (the layer matrix and
  // switched-off pairs), never the collider itself.
  const Collider* mover = nullptr;
  const CollisionFilter* collision = nullptr;
  int moverLayer = 0;

  bool Accepts(const Collider& collider) const;
  bool AcceptsAny(const btCollisionObject& object) const;
  // The collider a result names, if it may be reported.
  Collider* Reportable(const btCollisionObject* object, int partIndex) const;
};

// Rays: the closest hit, or every collider's nearest hit.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  // hits: filled when collecting all (cleared first); otherwise only best() is kept.
  RayCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to,
               std::vector<RaycastHit>* hits);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override;

  bool found() const { return found_; }
  const RaycastHit& best() const { return best_; }

 private:
  RaycastHit Describe(Collider& collider, const btCollisionWorld::LocalRayResult& result,
                      bool normalInWorldSpace) const;

  QueryFilter filter_;
  btVector3 from_;
  btVector3 to_;
  float length_;
  std::vector<RaycastHit>* hits_;
  bool found_ = false;
  RaycastHit best_;
};

// Convex sweeps: the closest collider met, ignoring those overlapped at the
// start and surfaces the shape moves away from.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const QueryFilter& filter, const btVector3& direction);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override;

  bool found() const { return collider_ != nullptr; }
  Collider* collider() const { return collider_; }
  float fraction() const { return fraction_; }
  const btVector3& normal() const { return normal_; }
  const btVector3& point() const { return point_; }

 private:
  QueryFilter filter_;
  btVector3 direction_;  // unit
  Collider* collider_ = nullptr;
  float fraction_ = 1.0f;
  btVector3 normal_{0.0f, 0.0f, 0.0f};
  btVector3 point_{0.0f, 0.0f, 0.0f};
};

// Exact overlap of a probe object with one candidate at a time.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe,
                   std::vector<Collider*>& found);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0,
                           int partId0, int index0, const btCollisionObjectWrapper* wrapper1,
                           int partId1, int index1) override;

 private:
  QueryFilter filter_;
  const btCollisionObject& probe_;
  std::vector<Collider*>& found_;
};

// Every object whose bounds overlap a box.
class BoundsCollector : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override;
  std::vector<const btCollisionObject*> objects;
};

}  // namespace engine::physics_internal
