#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/PhysicsEntries.h"
#include "engine/physics/bullet/ShapeFactory.h"
#include "engine/physics/bullet/TriggerTracker.h"

namespace engine {
class Collider;
class Node;
class Rigidbody;
class World;
}  // namespace engine

namespace engine::physics_internal {

// Everything Bullet: the dynamics world and its parts, one entry per collider
// in the world and one per rigidbody with parts, and the per-frame work of
// taking node poses, stepping, writing poses back and raising trigger events.
class BulletScene {
 public:
  explicit BulletScene(World& world);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  World& world() const { return world_; }
  btDiscreteDynamicsWorld& dynamics() const { return *dynamics_; }
  CollisionFilter& filter() { return filter_; }
  const CollisionFilter& filter() const { return filter_; }

  // Colliders entering and leaving (enable, disable, destroy).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Forget(Collider& collider);
  // A rigidbody appeared on root or is leaving it: colliders below change owner.
  void RebindBelow(Node& root);
  // The collider's shape changed outside a step (a character crouching).
  void RefreshShape(Collider& collider);

  static ColliderEntry* EntryOf(const Collider& collider);
  static BodyEntry* EntryOf(const Rigidbody& rigidbody);

  // The frame's physics phase: accumulate scaled time, step, report triggers.
  void OnPhysicsPhase();
  // Takes node poses, shapes, layers and body settings that game code changed.
  void SyncFromNodes();
  uint64_t stepCount() const { return stepCount_; }

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);
  // After a layer-matrix change: every object's filter is rebuilt.
  void RefreshLayerFilters();
  // After an ignore change: the collider's pairs are dropped and found again,
  // through the filter, on the next step.
  void RefreshPairs(const Collider& collider);

  // Puts a character's capsule at a new centre (world, metres) at once.
  void PlaceCharacter(ColliderEntry& entry, Vector3 center);

 private:
  void Bind(ColliderEntry& entry);
  void Unbind(ColliderEntry& entry, std::vector<TriggerEvent>& events);
  void AddStandalone(ColliderEntry& entry, const btTransform& pose);
  void AddPart(ColliderEntry& entry, Rigidbody& rigidbody);
  void RemovePart(ColliderEntry& entry);
  BodyEntry& BodyFor(Rigidbody& rigidbody);
  void RefreshBody(BodyEntry& body);
  void DestroyBody(BodyEntry& body);
  void SyncCollider(ColliderEntry& entry, std::vector<TriggerEvent>& events);
  void SyncBody(BodyEntry& body);
  void WriteBackBodies();
  void UpdateFilter(btCollisionObject& object, int layer);
  void Dispatch(const std::vector<TriggerEvent>& events);

  static ColliderRole RoleFor(const Collider& collider, Rigidbody*& owner);

  World& world_;
  // Declared so that everything Bullet's world points at outlives it.
  CollisionFilter filter_;
  std::unique_ptr<btGhostPairCallback> ghostPairs_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  ShapeFactory shapes_;
  TriggerTracker triggers_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;

  double accumulator_ = 0.0;  // scaled seconds not yet stepped
  uint64_t stepCount_ = 0;
};

}  // namespace engine::physics_internal
