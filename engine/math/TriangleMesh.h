#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Indexed triangles in one space (metres), three indices per triangle, wound
// clockwise seen from the front in the left-handed world.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  void Append(const TriangleMesh& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t index : other.indices) {
      indices.push_back(base + index);
    }
  }
};

}  // namespace engine
