#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// A convex volume bounded by six planes (inward normal, offset): a point is inside when
// dot(normal, p) + offset >= 0 for all six.
struct Frustum {
  std::array<Vector4, 6> planes;

  // The volume a clip matrix maps onto GL's clip cube, from the matrix's rows (Gribb and
  // Hartmann).
  static Frustum FromClip(const Matrix4& worldToClip);

  bool Overlaps(const Bounds& bounds) const;
  bool Overlaps(Vector3 centre, float radius) const;
};

// The eight corners of a view's slice between two depths, indexed far * 4 + right * 2 + top
// (0 is the near plane's bottom-left corner, 7 the far plane's top-right).
using FrustumCorners = std::array<Vector3, 8>;

// The corners of the solid where the slice with these corners and the box overlap (with
// repeats); none when they do not meet. What lies in both is inside the points' hull.
std::vector<Vector3> IntersectFrustumWithBox(const FrustumCorners& corners, const Bounds& box);

}  // namespace engine
