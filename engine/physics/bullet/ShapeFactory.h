#pragma once

#include <memory>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/math/TriangleMesh.h"
#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"

namespace engine::physics_internal {

// A triangle mesh's search tree, shared by every collider that uses the mesh.
// Bullet reads the vertices in place, so the tree keeps the mesh alive.
struct MeshTree {
  std::shared_ptr<const TriangleMesh> source;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// A Bullet shape built for one collider at one node scale.
struct BuiltShape {
  btCollisionShape* shape = nullptr;  // null for an empty mesh: the collider stays out
  std::unique_ptr<btCollisionShape> owned;
  std::shared_ptr<MeshTree> mesh;
};

class ShapeFactory {
 public:
  // scale: the node's world scale (absolute values are used). A character's
  // capsule is always upright.
  BuiltShape Build(const ColliderShape& shape, Vector3 scale);

 private:
  std::shared_ptr<MeshTree> TreeFor(const std::shared_ptr<const TriangleMesh>& mesh);

  // Keyed by the mesh's address; an expired entry is rebuilt on its next use.
  std::unordered_map<const TriangleMesh*, std::weak_ptr<MeshTree>> trees_;
};

}  // namespace engine::physics_internal
