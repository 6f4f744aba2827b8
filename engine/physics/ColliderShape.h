#pragma once

#include <memory>

#include "engine/math/TriangleMesh.h"
#include "engine/math/Vector.h"

namespace engine {

// What a collider occupies in its node's space, before the node's scale: the
// physics world builds its own shape from this and rebuilds it when it changes.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };

  Kind kind = Kind::Box;
  Vector3 size = kVectorOne;  // box edge lengths, metres
  float radius = 0.5f;        // sphere and capsule, metres
  float height = 2.0f;        // capsule, end to end, metres
  int axis = 1;               // capsule: 0 = X, 1 = Y, 2 = Z
  std::shared_ptr<const TriangleMesh> mesh;

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace engine
