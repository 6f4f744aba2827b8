/*
 * Offers one world's physics to game code: settings, ray and sphere queries, and the hook that
 * runs the scene in the physics phase. BulletScene holds the state, and this class passes calls on
 * to it and turns queries into Bullet tests. Each query checks its input, builds a filter from the
 * layer mask and trigger choice, lets a collector gather what Bullet finds, and converts the
 * outcome to engine types. Unusable input gives no hit instead of an error.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/QueryCallbacks.h"
#include "engine/physics/bullet/RayCaster.h"

namespace engine {
namespace {

using physics_internal::BoundsCollector;
using physics_internal::CastRay;
using physics_internal::OverlapCollector;
using physics_internal::QueryFilter;
using physics_internal::RayCollector;
using physics_internal::SweepCollector;
using physics_internal::ToBullet;
using physics_internal::ToEngine;

QueryFilter FilterFor(LayerMask mask, QueryTriggers triggers) {
  QueryFilter filter;
  filter.mask = mask;
  filter.includeTriggers = triggers == QueryTriggers::Collide;
  return filter;
}

// How far a query from origin needs to reach: no further than maxDistance and
// no further than the far corner of everything in the world, which keeps an
// endless ray's end point finite and its hit fractions precise.
float Reach(const btDiscreteDynamicsWorld& dynamics, Vector3 origin, float maxDistance,
            float padding = 0.0f) {
  btVector3 low;
  btVector3 high;
  dynamics.getBroadphase()->getBroadphaseAabb(low, high);
  // The larger distance on each axis leads to the farthest corner. From the origin, bounds of (-3,
  // -1, -2) to (3, 4, 12) give (3, 4, 12), of length 13, so an endless ray reaches 14 and one
  // limited to 5 stays at 5.
  const Vector3 far = glm::max(glm::abs(origin - ToEngine(low)), glm::abs(origin - ToEngine(high)));
  return std::min(maxDistance, glm::length(far) + padding + 1.0f);
}

// An infinite distance is allowed, since Reach cuts it down. A direction too short to normalise is
// refused, and so is one with NaN in it, because its length fails the comparison.
bool UsableRay(Vector3 direction, float maxDistance) {
  return glm::length(direction) >= kMinDirectionLength && maxDistance > 0.0f &&
         !std::isnan(maxDistance);
}

}  // namespace

// Creates the physics world on first use. Code that must not bring it back, such as teardown, asks
// the services with Find instead.
PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* existing = world.services().Find<PhysicsWorld>()) {
    return *existing;
  }
  return world.services().Provide(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(world)));
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), scene_(std::make_unique<physics_internal::BulletScene>(world)) {
  // The hook captures this object, so the destructor has to remove it before the scene goes.
  hook_ = world_.AddPhaseHook(FramePhase::Physics, [this] { OnPhysicsPhase(); });
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemovePhaseHook(hook_);
}

void PhysicsWorld::OnPhysicsPhase() {
  scene_->OnPhysicsPhase();
}

Vector3 PhysicsWorld::gravity() const {
  return scene_->gravity();
}

void PhysicsWorld::SetGravity(Vector3 metresPerSecondSquared) {
  scene_->SetGravity(metresPerSecondSquared);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  // An unchanged setting skips the refresh. Otherwise the rule is stored first, so that the
  // refresh works from the new one.
  if (scene_->filter().LayersCollide(layerA, layerB) == collide) {
    return;
  }
  scene_->filter().SetLayerCollision(layerA, layerB, collide);
  scene_->RefreshLayerFilters();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return scene_->filter().LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // A collider paired with itself is left alone, as is a pair that already has this setting.
  if (&a == &b || scene_->filter().IsIgnored(a, b) == ignore) {
    return;
  }
  scene_->filter().Ignore(a, b, ignore);
  // Refreshing one side is enough, because the changed pair contains a.
  scene_->RefreshPairs(a);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
  return scene_->filter().IsIgnored(a, b);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) const {
  if (!UsableRay(direction, maxDistance)) {
    return false;
  }
  btDiscreteDynamicsWorld& dynamics = scene_->dynamics();
  const btVector3 from = ToBullet(origin);
  const btVector3 to =
      ToBullet(origin + Normalized(direction) * Reach(dynamics, origin, maxDistance));
  // Without a list the collector is asked for its best hit only; RaycastAll passes one to receive
  // them all.
  RayCollector collector(FilterFor(mask, triggers), from, to, nullptr);
  CastRay(dynamics, from, to, collector);
  if (!collector.found()) {
    return false;
  }
  // The caller's hit is written only on success and keeps its old contents after a miss.
  hit = collector.best();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  if (!UsableRay(direction, maxDistance)) {
    return hits;
  }
  btDiscreteDynamicsWorld& dynamics = scene_->dynamics();
  const btVector3 from = ToBullet(origin);
  const btVector3 to =
      ToBullet(origin + Normalized(direction) * Reach(dynamics, origin, maxDistance));
  RayCollector collector(FilterFor(mask, triggers), from, to, &hits);
  CastRay(dynamics, from, to, collector);
  // Bullet visits objects in tree order, not along the ray.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) const {
  // Written as a negation so that a NaN radius is refused along with zero and negative ones.
  if (!UsableRay(direction, maxDistance) || !(radius > 0.0f)) {
    return false;
  }
  const btDiscreteDynamicsWorld& dynamics = scene_->dynamics();
  const Vector3 unit = Normalized(direction);
  // The radius is added as padding, so a cast without a limit still carries the ball past the far
  // corner of the world.
  const float reach = Reach(dynamics, origin, maxDistance, radius);
  const btSphereShape ball(radius);
  const btTransform from = ToBullet(origin, kQuaternionIdentity);
  const btTransform to = ToBullet(origin + unit * reach, kQuaternionIdentity);
  SweepCollector collector(FilterFor(mask, triggers), ToBullet(unit));
  dynamics.convexSweepTest(&ball, from, to, collector);
  if (!collector.found()) {
    return false;
  }
  hit.point = ToEngine(collector.point());
  hit.normal = ToEngine(collector.normal());
  // The fraction is a share of the swept path: 0.25 of a reach of 14 is 3.5 metres. It tells how
  // far the ball's centre travelled, not how far away the touched point is.
  hit.distance = collector.fraction() * reach;
  hit.collider = collector.collider();
  hit.node = &collector.collider()->node();
  return true;
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask,
                            QueryTriggers triggers) const {
  // The unnormalised difference serves as direction, since Raycast normalises it. When both ends
  // coincide it is too short, and the answer is false.
  return Raycast(start, end - start, hit, glm::length(end - start), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
  std::vector<Collider*> found;
  if (!(radius > 0.0f)) {
    return found;
  }
  btDiscreteDynamicsWorld& dynamics = scene_->dynamics();
  btSphereShape ball(radius);
  // The probe lives only for this call and is never added to the world, so it is tested against
  // each candidate by hand.
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(ToBullet(center, kQuaternionIdentity));

  // Bounds first, then the exact shapes.
  BoundsCollector candidates;
  const btVector3 reach(radius, radius, radius);
  // The box lets in too much at its corners. With radius 2, something small at (1.9, 1.9, 1.9)
  // from the centre is inside the box but about 3.3 away, and the contact test below drops it.
  dynamics.getBroadphase()->aabbTest(ToBullet(center) - reach, ToBullet(center) + reach,
                                     candidates);
  const QueryFilter filter = FilterFor(mask, triggers);
  OverlapCollector collector(filter, probe, found);
  for (const btCollisionObject* candidate : candidates.objects) {
    // Filtering first spares unwanted objects the exact test, the costlier of the two.
    if (filter.AcceptsAny(*candidate)) {
      dynamics.contactPairTest(&probe, const_cast<btCollisionObject*>(candidate), collector);
    }
  }
  return found;
}

void PhysicsWorld::SyncTransforms() {
  scene_->SyncFromNodes();
}

uint64_t PhysicsWorld::stepCount() const {
  return scene_->stepCount();
}

}  // namespace engine
