#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

namespace physics_internal {
class BulletScene;
struct ColliderEntry;
}  // namespace physics_internal

// A shape that takes part in physics, on its node's layer. Without a Rigidbody
// on its node or an ancestor it is static; under a kinematic one it is moved by
// game code; under any other it is simulated. It enters the physics world when
// it is enabled and leaves when disabled or when its node is deactivated, so
// fields set before Awake (by a builder) are the ones it starts with; later
// changes are picked up at the next physics step.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;        // overlaps raise trigger events instead of blocking
  Vector3 center = kVectorZero;  // metres, in the node's space
  float friction = 0.6f;         // [0, 1]
  float bounciness = 0.0f;       // [0, 1]: the share of speed kept after hitting something
  // What the collider is made of, for the look and sound of hits ("metal", "wood"); empty
  // when nobody said.
  std::string surface;

  // The shape as the physics world sees it, before node scale.
  virtual ColliderShape Shape() const = 0;

  // The rigidbody this collider moves with; none while static or out of the world.
  Rigidbody* attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_internal::BulletScene;
  physics_internal::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
