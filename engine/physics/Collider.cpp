#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletScene.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
  PhysicsWorld::Of(world()).scene_->Add(*this);
}

void Collider::OnDisable() {
  // During teardown the physics world may already be gone, and must not come back.
  if (auto* physics = world().services().Find<PhysicsWorld>()) {
    physics->scene_->Remove(*this);
  }
}

void Collider::OnDestroy() {
  if (auto* physics = world().services().Find<PhysicsWorld>()) {
    physics->scene_->Forget(*this);
  }
}

Rigidbody* Collider::attachedRigidbody() const {
  return entry_ != nullptr && entry_->body != nullptr ? entry_->body->rigidbody : nullptr;
}

}  // namespace engine
