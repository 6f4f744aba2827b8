#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/TriangleMesh.h"
#include "engine/math/Vector.h"

namespace engine {

// Ambient occlusion by rays against a fixed set of triangles (a map's solids), for baking. A
// bounding-volume hierarchy keeps each ray to a few dozen boxes and triangles, so a map's tens
// of thousands of points bake in well under a second.
class OcclusionTracer {
 public:
  struct Settings {
    int rays = 64;       // per point, over the hemisphere, weighted toward the normal
    float reach = 2.5f;  // metres: what lies farther shades nothing
  };

  OcclusionTracer(const TriangleMesh& occluders, Settings settings);

  // How much of the sky a point on a surface sees, in [0, 1]: 1 in the open, toward 0 in a
  // corner. A hit shades less the farther it is, and nothing at the reach. The same rays are
  // cast from every point (turned to its normal), so neighbours agree and the result is
  // smooth, which keeps the bake from cutting faces finer over noise.
  float Openness(Vector3 point, Vector3 normal) const;

  // The distance along the ray to the nearest triangle within maxDistance, or maxDistance.
  float Cast(Vector3 origin, Vector3 direction, float maxDistance) const;

 private:
  struct Node {
    Vector3 min{0.0f}, max{0.0f};
    uint32_t first = 0;  // a leaf's first triangle, or an inner node's second child
    uint32_t count = 0;  // triangles in a leaf; 0 for an inner node (its first child follows it)
  };
  struct Triangle {
    Vector3 a, edge1, edge2;
  };

  uint32_t Build(uint32_t first, uint32_t count, std::vector<Vector3>& centres);

  Settings settings_;
  std::vector<Triangle> triangles_;
  std::vector<Node> nodes_;
  std::vector<Vector3> directions_;  // about +Z, cosine-weighted
};

}  // namespace engine
