#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

namespace physics_internal {
class BulletScene;
}

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The world's physics: colliders, bodies, triggers and queries. One per World,
// made on first use. It steps at a fixed 60 Hz on scaled time during the
// frame's physics phase (not at all while the time scale is 0), after taking
// the poses game code gave static and kinematic colliders and before writing
// dynamic bodies' poses back to their nodes; trigger events follow the steps.
//
// Queries see colliders where the last physics step (or SyncTransforms) left
// them. Directions need not be unit length; a zero direction finds nothing.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;  // seconds of scaled time
  // Steps at most per frame; time beyond that is dropped so that a long frame
  // does not snowball into longer ones.
  static constexpr int kMaxSubsteps = 4;
  static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  static PhysicsWorld& Of(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity() const;  // metres per second squared
  void SetGravity(Vector3 metresPerSecondSquared);

  // The 32 x 32 layer matrix; every pair collides until told otherwise. It
  // applies to contacts, triggers and character sweeps, not to queries.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  // Switches contacts, trigger events and character sweeps off (or back on)
  // for one pair of colliders. It lasts until either collider is destroyed.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

  // The closest hit within maxDistance (metres).
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider the ray meets, once each at its nearest point, nearest first.
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  // A ball of radius metres swept along direction; the closest collider it
  // meets. hit.distance is how far the centre travelled, hit.point where the
  // ball touched. Colliders the ball overlaps at the start are not reported.
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                  float maxDistance = kInfinity, LayerMask mask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
  // The closest hit on the segment from start to end.
  bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider whose shape overlaps the ball (not merely its bounds).
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;

  // Takes the current node poses now, for a query right after moving things.
  void SyncTransforms();
  // Fixed steps taken so far.
  uint64_t stepCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  explicit PhysicsWorld(World& world);
  void OnPhysicsPhase();

  World& world_;
  std::unique_ptr<physics_internal::BulletScene> scene_;
  PhaseHookId hook_ = 0;
};

}  // namespace engine
