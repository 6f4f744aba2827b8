/*
 * Passes a rigidbody's velocity, force and wake calls on to its Bullet body while one exists, and
 * keeps what it can in two pending vectors while none does. BulletScene sets and clears entry_,
 * applies the pending values when it builds the body and stores the last velocities back when it
 * destroys it. Enabling or destroying the component rebinds the colliders below its node, which
 * can create or dissolve that body. Callers deal in degrees per second, Bullet in radians.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletScene.h"

namespace engine {
namespace {

using physics_internal::ToBullet;
using physics_internal::ToEngine;

constexpr float kRadiansPerDegree = 0.017453292519943295f;

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  // Colliders already in the world below this node now belong to it.
  PhysicsWorld::Of(world()).scene_->RebindBelow(node());
}

void Rigidbody::OnDestroy() {
  // Must be set before RebindBelow: RoleFor passes over a leaving rigidbody, so the colliders find
  // another owner further up or become static.
  leaving_ = true;
  // A node being destroyed takes its colliders with it; otherwise they stay, static.
  if (node().IsBeingDestroyed()) {
    return;
  }
  // Find, unlike Of, does not make a physics world just to leave it.
  if (auto* physics = world().services().Find<PhysicsWorld>()) {
    physics->scene_->RebindBelow(node());
  }
}

Vector3 Rigidbody::velocity() const {
  if (entry_ != nullptr && entry_->body) {
    return ToEngine(entry_->body->getLinearVelocity());
  }
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond) {
  if (entry_ != nullptr && entry_->body) {
    entry_->body->setLinearVelocity(ToBullet(metresPerSecond));
    entry_->body->activate(true);
    return;
  }
  pendingVelocity_ = metresPerSecond;
}

Vector3 Rigidbody::angularVelocity() const {
  if (entry_ != nullptr && entry_->body) {
    return ToEngine(entry_->body->getAngularVelocity()) / kRadiansPerDegree;
  }
  return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
  if (entry_ != nullptr && entry_->body) {
    entry_->body->setAngularVelocity(ToBullet(degreesPerSecond * kRadiansPerDegree));
    entry_->body->activate(true);
    return;
  }
  pendingAngularVelocity_ = degreesPerSecond;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (entry_ == nullptr || !entry_->body) {
    // Without a body only the instant changes can be kept.
    if (mode == ForceMode::Impulse && mass > 0.0f) {
      // An impulse of 10 on a mass of 2 adds 5 metres per second; Force and Acceleration are
      // dropped.
      pendingVelocity_ += force / mass;
    } else if (mode == ForceMode::VelocityChange) {
      pendingVelocity_ += force;
    }
    return;
  }
  btRigidBody& body = *entry_->body;
  if (body.isStaticOrKinematicObject()) {
    return;
  }
  body.activate(true);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(ToBullet(force));
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again. The
      // return above keeps out bodies whose inverse mass is zero.
      body.applyCentralForce(ToBullet(force) / body.getInvMass());
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(ToBullet(force));
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force));
      break;
  }
}

bool Rigidbody::IsSleeping() const {
  return entry_ != nullptr && entry_->body && !entry_->body->isActive();
}

void Rigidbody::WakeUp() {
  if (entry_ != nullptr && entry_->body) {
    entry_->body->activate(true);
  }
}

}  // namespace engine
