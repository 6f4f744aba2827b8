/*
 * Turns a collider's shape description and node scale into a Bullet collision shape. Boxes,
 * spheres and capsules are built afresh for each call, while meshes share one search tree per
 * TriangleMesh, found through a cache of weak pointers. The returned BuiltShape holds both a plain
 * pointer for Bullet and the owners behind it, so it must live as long as Bullet uses the shape.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/bullet/BulletMath.h"

namespace engine::physics_internal {
namespace {

// Shapes thinner than this (metres) are widened to it: Bullet's solver and
// sweeps misbehave on degenerate boxes and balls.
constexpr float kMinExtent = 1e-4f;

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads mesh vertices as packed floats");

// height runs from tip to tip, but Bullet wants only the part between the ball centres. Height 2
// with radius 0.5 gives 1; height 0.8 gives 0, a plain ball of radius 0.5.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
  const float cylinder = std::max(0.0f, height - 2.0f * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

BuiltShape ShapeFactory::Build(const ColliderShape& shape, Vector3 scale) {
  scale = glm::abs(scale);
  BuiltShape built;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 half = glm::max(glm::abs(shape.size) * scale * 0.5f, Vector3(kMinExtent));
      built.owned = std::make_unique<btBoxShape>(ToBullet(half));
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A Bullet sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale
      // (1,3,2) becomes 1.5.
      const float largest = std::max({scale.x, scale.y, scale.z});
      built.owned = std::make_unique<btSphereShape>(std::max(shape.radius * largest, kMinExtent));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      // Clamping also keeps scale[axis] within the vector.
      const int axis = std::clamp(shape.axis, 0, 2);
      // The radius follows the larger of the two scales across the axis, the height the one along
      // it. Radius 0.5 on axis 1 under scale (2,3,1) becomes 1, and the height triples.
      float across = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) {
          across = std::max(across, scale[i]);
        }
      }
      const float radius = std::max(shape.radius * across, kMinExtent);
      built.owned = MakeCapsule(radius, shape.height * scale[axis], axis);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      built.mesh = TreeFor(shape.mesh);
      if (!built.mesh) {
        return built;
      }
      if (scale == kVectorOne) {
        // The unscaled tree takes Bullet's fast ray path through the tree.
        built.shape = built.mesh->shape.get();
        return built;
      }
      // The wrapper refers to the shared tree without owning it; built.mesh keeps that alive.
      // Differently scaled colliders can thus use one tree.
      built.owned =
          std::make_unique<btScaledBvhTriangleMeshShape>(built.mesh->shape.get(), ToBullet(scale));
      break;
    }
  }
  built.shape = built.owned.get();
  return built;
}

std::shared_ptr<MeshTree> ShapeFactory::TreeFor(const std::shared_ptr<const TriangleMesh>& mesh) {
  if (!mesh || mesh->TriangleCount() == 0 || mesh->vertices.empty()) {
    return nullptr;
  }
  // An expired entry locks to null and falls through to a rebuild.
  if (auto found = trees_.find(mesh.get()); found != trees_.end()) {
    if (auto tree = found->second.lock(); tree && tree->source == mesh) {
      return tree;
    }
  }
  // Runs only when a tree must be built, and keeps dead meshes from piling up in the map.
  std::erase_if(trees_, [](const auto& entry) { return entry.second.expired(); });

  auto tree = std::make_shared<MeshTree>();
  tree->source = mesh;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
  // Only addresses are stored, so the mesh's arrays must not move or change size while the tree
  // exists.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
  part.m_vertexStride = sizeof(Vector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  tree->arrays = std::make_unique<btTriangleIndexVertexArray>();
  tree->arrays->addIndexedMesh(part, PHY_INTEGER);
  tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->arrays.get(), true);
  // The cache holds no ownership: the tree goes away with the last collider shape using it.
  trees_[mesh.get()] = tree;
  return tree;
}

}  // namespace engine::physics_internal
