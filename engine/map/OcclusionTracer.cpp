/*
 * Copies the occluders' triangles into a tree of boxes, then measures openness by casting a fixed
 * set of rays through it. The constructor fills the triangles, has Build sort them in place so
 * that each leaf owns one unbroken run, and lays out the ray directions about +Z. Openness turns
 * those directions to a surface normal and averages what Cast returns for each. Queries only read
 * this state, so nothing carries over from one to the next.
 */
#include "engine/map/OcclusionTracer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr uint32_t kLeafTriangles = 4;

// Where a ray leaves the box, or a negative number when it misses it (or the box lies wholly
// behind the origin or beyond maxDistance).
float SlabExit(Vector3 origin, Vector3 inverse, Vector3 min, Vector3 max, float maxDistance) {
  // Cast replaces a zero direction component before inverting it, so an origin lying on a slab's
  // face does not give zero times infinity, a NaN.
  const Vector3 t0 = (min - origin) * inverse, t1 = (max - origin) * inverse;
  const Vector3 near = glm::min(t0, t1), far = glm::max(t0, t1);
  // Clamping the entry to zero lets a ray start inside the box. A box from 2 to 4 along the ray
  // gives 4, but with maxDistance 1.5 the exit falls before the entry and it is a miss.
  const float enter = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
  const float exit = std::min(std::min(far.x, far.y), std::min(far.z, maxDistance));
  return enter <= exit ? exit : -1.0f;
}

}  // namespace

OcclusionTracer::OcclusionTracer(const TriangleMesh& occluders, Settings settings)
    : settings_(settings) {
  std::vector<Vector3> centres;
  // Leftover indices that do not make a full triple are ignored.
  for (size_t i = 0; i + 2 < occluders.indices.size(); i += 3) {
    const Vector3 a = occluders.vertices[occluders.indices[i]];
    const Vector3 b = occluders.vertices[occluders.indices[i + 1]];
    const Vector3 c = occluders.vertices[occluders.indices[i + 2]];
    triangles_.push_back({a, b - a, c - a});
    centres.push_back((a + b + c) / 3.0f);
  }
  if (!triangles_.empty()) {
    // Every leaf holds at least one triangle, so the tree has fewer than twice as many nodes as
    // triangles.
    nodes_.reserve(triangles_.size() * 2);
    Build(0, static_cast<uint32_t>(triangles_.size()), centres);
  }

  // A spiral of points over the disc, lifted onto the hemisphere: cosine-weighted directions
  // spread evenly, the same for every point.
  const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < settings_.rays; ++i) {
    // The square root gives each ray an equal share of the disc's area: with 64 rays the radii run
    // from about 0.09 to 0.996.
    const float radius = std::sqrt((static_cast<float>(i) + 0.5f) / settings_.rays);
    const float angle = golden * static_cast<float>(i);
    const float x = radius * std::cos(angle), y = radius * std::sin(angle);
    directions_.push_back({x, y, std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))});
  }
}

uint32_t OcclusionTracer::Build(uint32_t first, uint32_t count, std::vector<Vector3>& centres) {
  const auto index = static_cast<uint32_t>(nodes_.size());
  nodes_.emplace_back();
  Vector3 min(1e30f), max(-1e30f), centreMin(1e30f), centreMax(-1e30f);
  for (uint32_t i = first; i < first + count; ++i) {
    const Triangle& t = triangles_[i];
    for (const Vector3 corner : {t.a, t.a + t.edge1, t.a + t.edge2}) {
      min = glm::min(min, corner);
      max = glm::max(max, corner);
    }
    centreMin = glm::min(centreMin, centres[i]);
    centreMax = glm::max(centreMax, centres[i]);
  }
  // Nodes are reached by index, since the recursion below appends to the same vector.
  nodes_[index].min = min;
  nodes_[index].max = max;
  if (count <= kLeafTriangles) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  // Split at the median along the widest spread of centres.
  const Vector3 spread = centreMax - centreMin;
  const int axis =
      spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Halving by count, not position, leaves neither side empty even when all centres coincide, and
  // keeps the tree shallow: 9 triangles split into 4 and 5.
  const uint32_t half = count / 2;
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < count; ++i) {
    order[i] = first + i;
  }
  // Indices are sorted, not triangles, so that triangles and centres can then be moved by the same
  // order and stay matched.
  std::nth_element(order.begin(), order.begin() + half, order.end(),
                   [&](uint32_t a, uint32_t b) { return centres[a][axis] < centres[b][axis]; });
  std::vector<Triangle> triangles(count);
  std::vector<Vector3> sortedCentres(count);
  for (uint32_t i = 0; i < count; ++i) {
    triangles[i] = triangles_[order[i]];
    sortedCentres[i] = centres[order[i]];
  }
  std::copy(triangles.begin(), triangles.end(), triangles_.begin() + first);
  std::copy(sortedCentres.begin(), sortedCentres.end(), centres.begin() + first);
  // The first half must be built straight after its parent is added: Cast finds that child at the
  // parent's index plus one.
  Build(first, half, centres);
  const uint32_t second = Build(first + half, count - half, centres);
  nodes_[index].first = second;
  return index;
}

float OcclusionTracer::Cast(Vector3 origin, Vector3 direction, float maxDistance) const {
  if (nodes_.empty()) {
    return maxDistance;
  }
  const Vector3 inverse(1.0f / (direction.x != 0.0f ? direction.x : 1e-20f),
                        1.0f / (direction.y != 0.0f ? direction.y : 1e-20f),
                        1.0f / (direction.z != 0.0f ? direction.z : 1e-20f));
  float nearest = maxDistance;
  // Each level down adds at most one waiting node, and halving a 32-bit count gives about 30
  // levels, so 64 entries suffice.
  uint32_t stack[64];
  int depth = 0;
  stack[depth++] = 0;
  while (depth > 0) {
    const Node& node = nodes_[stack[--depth]];
    // Passing the nearest hit so far as the limit skips boxes that begin beyond it.
    if (SlabExit(origin, inverse, node.min, node.max, nearest) < 0.0f) {
      continue;
    }
    if (node.count == 0) {
      const auto self = static_cast<uint32_t>(&node - nodes_.data());
      if (depth + 2 <= 64) {
        stack[depth++] = node.first;
        stack[depth++] = self + 1;
      }
      continue;
    }
    // Moller-Trumbore, both faces.
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      const Triangle& t = triangles_[i];
      const Vector3 p = glm::cross(direction, t.edge2);
      const float determinant = glm::dot(t.edge1, p);
      // A determinant near zero means the ray runs along the triangle's plane, or the triangle has
      // no area.
      if (std::abs(determinant) < 1e-12f) {
        continue;
      }
      const float inverseDeterminant = 1.0f / determinant;
      const Vector3 s = origin - t.a;
      const float u = glm::dot(s, p) * inverseDeterminant;
      if (u < 0.0f || u > 1.0f) {
        continue;
      }
      const Vector3 q = glm::cross(s, t.edge1);
      const float v = glm::dot(direction, q) * inverseDeterminant;
      if (v < 0.0f || u + v > 1.0f) {
        continue;
      }
      const float distance = glm::dot(t.edge2, q) * inverseDeterminant;
      if (distance > 0.0f && distance < nearest) {
        nearest = distance;
      }
    }
  }
  return nearest;
}

float OcclusionTracer::Openness(Vector3 point, Vector3 normal) const {
  // The normal's frame: any two axes across it.
  const Vector3 across = std::abs(normal.y) < 0.9f ? kVectorUp : kVectorRight;
  // Crossing with an axis nearly parallel to the normal would leave almost nothing to normalise.
  // The normal must be unit length, as the bitangent is not normalised.
  const Vector3 tangent = glm::normalize(glm::cross(across, normal));
  const Vector3 bitangent = glm::cross(normal, tangent);
  // Just off the surface, so that it does not meet itself.
  const Vector3 origin = point + normal * 2e-3f;
  float shade = 0.0f;
  for (const Vector3& local : directions_) {
    const Vector3 direction = tangent * local.x + bitangent * local.y + normal * local.z;
    const float distance = Cast(origin, direction, settings_.reach);
    // At a reach of 2.5, a hit at 1.25 gives 0.5 and shades 0.75; a miss returns the reach and
    // shades nothing.
    const float near = 1.0f - distance / settings_.reach;
    shade += near * (2.0f - near);  // a hit close by shades fully, fading to none at the reach
  }
  // A plain average is enough, since the directions already crowd toward the normal.
  return directions_.empty() ? 1.0f : 1.0f - shade / static_cast<float>(directions_.size());
}

}  // namespace engine
