#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

namespace physics_internal {
class BulletScene;
struct BodyEntry;
}  // namespace physics_internal

enum class ForceMode {
  Force,           // newtons, spread over the next physics step
  Acceleration,    // metres per second squared over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Makes the colliders on its node and below it one body. A dynamic body is
// simulated and writes its pose back to its node after each step; a kinematic
// one follows its node as game code moves it and pushes dynamic bodies aside.
// A body exists while it has at least one enabled, non-trigger collider;
// values set before that are applied when it appears.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;  // kilograms
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;
  float drag = 0.0f;          // per second: each step divides the speed by (1 + drag * step)
  float angularDrag = 0.05f;  // per second, the same for the turning speed

  Vector3 velocity() const;  // metres per second
  void SetVelocity(Vector3 metresPerSecond);
  Vector3 angularVelocity() const;  // degrees per second about each world axis
  void SetAngularVelocity(Vector3 degreesPerSecond);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class physics_internal::BulletScene;

  physics_internal::BodyEntry* entry_ = nullptr;
  bool leaving_ = false;  // being destroyed: colliders no longer attach to it
  // Kept for a body that does not exist yet.
  Vector3 pendingVelocity_ = kVectorZero;
  Vector3 pendingAngularVelocity_ = kVectorZero;  // degrees per second
};

}  // namespace engine
