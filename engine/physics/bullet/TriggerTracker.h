#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Handle.h"

namespace engine {
class Collider;
}

namespace engine::physics_internal {

struct ColliderEntry;

// A change in what a trigger holds. toOther: the other collider's node hears
// it too; a trigger on the other side hears it through its own tracking instead.
struct TriggerEvent {
  Handle<Collider> trigger;
  Handle<Collider> other;
  bool enter = false;
  bool toOther = true;
};

// Keeps, for every trigger, the colliders that overlap it. Candidates come
// from the trigger's ghost object (bounding-box pairs); a candidate counts once
// Bullet's narrow phase has a penetrating contact for the pair, so a trigger
// reacts to its exact shape.
class TriggerTracker {
 public:
  void Track(ColliderEntry& trigger);
  // The trigger leaves: exits for everything it holds.
  void Untrack(ColliderEntry& trigger, std::vector<TriggerEvent>& events);
  // A collider leaves the world: exits from every trigger that holds it.
  void ColliderLeft(const Collider& collider, std::vector<TriggerEvent>& events);
  // After a step: enters and exits since the last check.
  void Update(btCollisionWorld& world, std::vector<TriggerEvent>& events);

  static bool Holds(const ColliderEntry& trigger, const Collider& other);

 private:
  void Overlapping(btCollisionWorld& world, const ColliderEntry& trigger,
                   std::vector<Collider*>& found);

  std::vector<ColliderEntry*> triggers_;
  btManifoldArray manifolds_;  // scratch, kept to avoid allocating per check
  std::vector<Collider*> found_;
};

}  // namespace engine::physics_internal
