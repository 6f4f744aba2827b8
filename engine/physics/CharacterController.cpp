/*
 * Moves a character's capsule by sweeps and carries its node along. Move works on the capsule's
 * centre, lets CharacterMotor find where it ends, and keeps the touch flags and ground state for
 * the next call. SimpleMove adds a fall speed of its own and goes through Move.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/CharacterMotor.h"

namespace engine {

using physics_internal::BulletScene;
using physics_internal::CharacterMotor;

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius;
  shape.height = height;
  shape.axis = 1;
  return shape;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  Transform& transform = node().transform();
  // Taken once and subtracted again at the end, so the node follows the capsule: an offset of 0.9
  // up and an end at height 2.9 put the node at 2.0.
  const Vector3 offset = transform.TransformPoint(center) - transform.position();
  const Vector3 start = transform.position() + offset;
  const double deltaTime = world().clock().deltaTime();

  Vector3 end = start + motion;
  BulletScene* scene = nullptr;
  if (auto* physics = world().services().Find<PhysicsWorld>()) {
    scene = physics->scene_.get();
  }
  physics_internal::ColliderEntry* entry = scene ? BulletScene::EntryOf(*this) : nullptr;
  if (entry != nullptr) {
    // Take a teleport or a new height before sweeping.
    scene->RefreshShape(*this);
  }
  if (entry != nullptr && entry->object) {
    CharacterMotor motor(*scene, *this, *entry);
    const CharacterMotor::Result result = motor.Move(start, motion, onWalkableGround_);
    end = result.center;
    flags_ = result.flags;
    onWalkableGround_ = result.onWalkableGround;
  } else {
    // Out of the world (disabled): nothing to collide with.
    flags_ = CollisionFlags::None;
    onWalkableGround_ = false;
  }
  grounded_ = HasFlag(flags_, CollisionFlags::Below);
  transform.SetPosition(end - offset);
  if (entry != nullptr) {
    scene->PlaceCharacter(*entry, end);
  }
  // Measured from the distance really covered: 0.04 m in 0.02 s is 2 m/s, even if 0.1 m was asked
  // for.
  velocity_ = deltaTime > 0.0 ? (end - start) / static_cast<float>(deltaTime) : kVectorZero;
  return flags_;
}

bool CharacterController::SimpleMove(Vector3 horizontalSpeed) {
  const auto deltaTime = static_cast<float>(world().clock().deltaTime());
  fallSpeed_ += PhysicsWorld::Of(world()).gravity().y * deltaTime;
  Move(Vector3(horizontalSpeed.x, fallSpeed_, horizontalSpeed.z) * deltaTime);
  if (grounded_) {
    // Otherwise the speed would keep growing on the ground and the next ledge would start with a
    // plunge.
    fallSpeed_ = 0.0f;
  }
  return grounded_;
}

void CharacterController::SetHeight(float metres) {
  height = metres;
  if (auto* physics = world().services().Find<PhysicsWorld>()) {
    physics->scene_->RefreshShape(*this);
  }
}

}  // namespace engine
