#pragma once

#include <memory>

#include "engine/math/TriangleMesh.h"
#include "engine/physics/Collider.h"

namespace engine {

// Level geometry: triangles in the node's space. Always static, even under a
// Rigidbody; colliders that share one mesh share its search tree.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const TriangleMesh> mesh;

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh;
    return shape;
  }
};

}  // namespace engine
