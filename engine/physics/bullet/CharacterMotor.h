#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/bullet/QueryCallbacks.h"

namespace engine::physics_internal {

class BulletScene;
struct ColliderEntry;

// One CharacterController::Move, in three sweeps of the capsule: up (the jump),
// along (sliding off walls and steep slopes, up walkable ones) and down (the
// fall, and a stepOffset more to stay on ground that falls away while
// walking). When something blocks a walk, the move is tried again lifted by
// stepOffset first, and kept if it lands on walkable ground further on.
class CharacterMotor {
 public:
  struct Result {
    Vector3 center = kVectorZero;  // world, metres
    CollisionFlags flags = CollisionFlags::None;
    bool onWalkableGround = false;
  };

  CharacterMotor(BulletScene& scene, const CharacterController& controller, ColliderEntry& entry);

  // center: the capsule's centre now (world, metres); motion: metres.
  // onWalkableGround: how the last move ended.
  Result Move(Vector3 center, Vector3 motion, bool onWalkableGround);

 private:
  struct Contact {
    bool hit = false;
    float distance = 0.0f;  // metres along the sweep
    Vector3 normal = kVectorZero;
    Vector3 point = kVectorZero;
  };

  Result Attempt(Vector3 center, Vector3 horizontal, float vertical, bool climb,
                 bool onWalkableGround) const;
  Vector3 Slide(Vector3 center, Vector3 motion, CollisionFlags& flags) const;
  Contact Sweep(Vector3 from, Vector3 direction, float distance) const;
  Vector3 Depenetrate(Vector3 center) const;
  bool Walkable(Vector3 normal) const;
  // The face under a contact point: the contact normal on an edge is rounded
  // by the capsule, so a ledge's corner looks steeper than the ledge's top.
  bool WalkableFaceBelow(Vector3 point, Vector3 center) const;

  BulletScene& scene_;
  const CharacterController& controller_;
  ColliderEntry& entry_;
  QueryFilter filter_;
  float skin_;
  float walkableDot_;       // cosine of the slope limit
  float reachDown_ = 0.0f;  // metres from the capsule's centre to its lowest point
};

}  // namespace engine::physics_internal
