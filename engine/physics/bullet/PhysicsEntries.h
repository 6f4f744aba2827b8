#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/bullet/ShapeFactory.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_internal {

struct BodyEntry;

// What every Bullet object's user pointer points at.
struct ObjectOwner {
  enum class Kind { Collider, Body };
  explicit ObjectOwner(Kind ownerKind) : kind(ownerKind) {}
  Kind kind;
};

enum class ColliderRole {
  Static,     // its own fixed object, moved only when game code moves its node
  Trigger,    // its own ghost object, following its node
  Character,  // its own kinematic capsule, moved by CharacterController::Move
  BodyPart,   // a child shape of a rigidbody's compound
};

// A collider while it is in the world.
struct ColliderEntry : ObjectOwner {
  explicit ColliderEntry(Collider& owner) : ObjectOwner(Kind::Collider), collider(&owner) {}

  Collider* collider;
  ColliderRole role = ColliderRole::Static;
  BuiltShape shape;
  // What the shape and pose were built from, to notice changes.
  ColliderShape shapeKey;
  Vector3 scaleKey = kVectorOne;
  Matrix4 poseKey{0.0f};
  Vector3 centerKey = kVectorZero;
  int layer = 0;
  bool triggerKey = false;

  std::unique_ptr<btCollisionObject> object;  // every role but BodyPart
  BodyEntry* body = nullptr;                  // BodyPart only
  int partIndex = -1;                         // its child index in the body's compound

  // Triggers: the colliders overlapping it as of the last check.
  std::vector<Handle<Collider>> inside;

  size_t slot = 0;  // index in the scene's list, for removal in constant time
};

// A rigidbody while it has parts.
struct BodyEntry : ObjectOwner {
  explicit BodyEntry(Rigidbody& owner) : ObjectOwner(Kind::Body), rigidbody(&owner) {}

  Rigidbody* rigidbody;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> parts;  // in the compound's child order

  // Settings the body was built with, to notice changes.
  float mass = 0.0f;
  bool kinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  int layer = 0;
  bool partsChanged = true;    // a part moved in the compound: the bounds need refreshing
  Vector3 scale = kVectorOne;  // the node's world scale, which parts take on

  // The node's local pose as last written or read, to notice game code moving it.
  Vector3 localPositionKey = kVectorZero;
  Quaternion localRotationKey{1.0f, 0.0f, 0.0f, 0.0f};
  Matrix4 poseKey{0.0f};

  size_t slot = 0;
};

}  // namespace engine::physics_internal

namespace engine::physics_internal {

inline const ObjectOwner* OwnerOf(const btCollisionObject* object) {
  return object == nullptr ? nullptr : static_cast<const ObjectOwner*>(object->getUserPointer());
}

// The collider a Bullet result names: the object's own collider, or the part
// partIndex of a body (a body of one part needs no index).
inline Collider* ColliderOf(const btCollisionObject* object, int partIndex) {
  const ObjectOwner* owner = OwnerOf(object);
  if (owner == nullptr) {
    return nullptr;
  }
  if (owner->kind == ObjectOwner::Kind::Collider) {
    return static_cast<const ColliderEntry*>(owner)->collider;
  }
  const auto* body = static_cast<const BodyEntry*>(owner);
  if (partIndex >= 0 && partIndex < static_cast<int>(body->parts.size())) {
    return body->parts[partIndex]->collider;
  }
  return body->parts.size() == 1 ? body->parts.front()->collider : nullptr;
}

// Calls visit(Collider&) for every collider an object stands for.
template <typename Visit>
void ForEachCollider(const btCollisionObject* object, Visit&& visit) {
  const ObjectOwner* owner = OwnerOf(object);
  if (owner == nullptr) {
    return;
  }
  if (owner->kind == ObjectOwner::Kind::Collider) {
    visit(*static_cast<const ColliderEntry*>(owner)->collider);
    return;
  }
  for (const ColliderEntry* part : static_cast<const BodyEntry*>(owner)->parts) {
    visit(*part->collider);
  }
}

}  // namespace engine::physics_internal
