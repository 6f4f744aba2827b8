#pragma once

#include <array>

#include "engine/math/TriangleMesh.h"

namespace nav_test {

// Appends a closed box between two corners, each face wound clockwise seen from outside.
inline void AppendBox(engine::TriangleMesh& mesh, engine::Vector3 low, engine::Vector3 high) {
  using engine::Vector3;
  const Vector3 centre = (low + high) * 0.5f;
  const auto corner = [&](int x, int y, int z) {
    return Vector3{x ? high.x : low.x, y ? high.y : low.y, z ? high.z : low.z};
  };
  // Each face as four corners round its edge; the winding is fixed up below.
  const std::array<std::array<Vector3, 4>, 6> faces{{
      {corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1)},  // bottom
      {corner(0, 1, 0), corner(1, 1, 0), corner(1, 1, 1), corner(0, 1, 1)},  // top
      {corner(0, 0, 0), corner(0, 1, 0), corner(0, 1, 1), corner(0, 0, 1)},  // -x
      {corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1)},  // +x
      {corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 0), corner(0, 1, 0)},  // -z
      {corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1)},  // +z
  }};
  for (const auto& face : faces) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), face.begin(), face.end());
    // Clockwise from outside: (b - a) × (c - a) points out of the box.
    const Vector3 normal = glm::cross(face[1] - face[0], face[2] - face[0]);
    const Vector3 outward = (face[0] + face[2]) * 0.5f - centre;
    if (glm::dot(normal, outward) > 0.0f) {
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
      mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  }
}

// A 20 × 20 m floor (top at y = 0) crossed at z = 0 by a 2.5 m high wall that leaves a 4 m gap
// at its +x end (x from 6 to 10), and, 4 m beyond the floor's +x edge, a separate platform
// 1 m high (x 14..20, z -3..3) that no walk reaches.
inline constexpr float kWallEndX = 6.0f;
inline constexpr float kWallHalfThickness = 0.25f;
inline constexpr float kIslandTop = 1.0f;

inline engine::TriangleMesh TestLevel() {
  engine::TriangleMesh level;
  AppendBox(level, {-10.0f, -0.5f, -10.0f}, {10.0f, 0.0f, 10.0f});
  AppendBox(level, {-10.0f, 0.0f, -kWallHalfThickness}, {kWallEndX, 2.5f, kWallHalfThickness});
  AppendBox(level, {14.0f, 0.0f, -3.0f}, {20.0f, kIslandTop, 3.0f});
  return level;
}

}  // namespace nav_test
