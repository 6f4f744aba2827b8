/*
 * Builds the six planes of a view volume, tests boxes and spheres against them, and finds the
 * corner points of the solid where a view slice and a box overlap. Both Overlaps tests reject a
 * shape only when it lies wholly outside one plane, so they can accept one that is near the volume
 * but outside it. IntersectFrustumWithBox clips the faces of each solid by the planes of the other
 * and gathers what is left.
 */
#include "engine/render/Frustum.h"

namespace engine {
namespace {

using Polygon = std::vector<Vector3>;

// The part of a convex polygon on the inner side of a plane (Sutherland and Hodgman).
Polygon ClipPolygon(const Polygon& polygon, const Vector4& plane) {
  Polygon kept;
  const Vector3 normal(plane);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector3& from = polygon[i];
    const Vector3& to = polygon[(i + 1) % polygon.size()];
    const float fromSide = glm::dot(normal, from) + plane.w;
    const float toSide = glm::dot(normal, to) + plane.w;
    if (fromSide >= 0.0f) {
      kept.push_back(from);
    }
    if ((fromSide >= 0.0f) != (toSide >= 0.0f)) {
      // The two distances lie on different sides of zero, so the divisor cannot be zero: 3 and -1
      // give 3 / 4 of the way along the edge. An edge that leaves from a point exactly on the
      // plane adds that point twice.
      kept.push_back(from + (to - from) * (fromSide / (fromSide - toSide)));
    }
  }
  return kept;
}

// Appends the corners of the part of each face inside every plane.
void AddClippedFaces(const std::vector<Polygon>& faces, const std::array<Vector4, 6>& planes,
                     std::vector<Vector3>& points) {
  for (Polygon face : faces) {
    for (const Vector4& plane : planes) {
      face = ClipPolygon(face, plane);
      if (face.empty()) {
        break;
      }
    }
    points.insert(points.end(), face.begin(), face.end());
  }
}

}  // namespace

Frustum Frustum::FromClip(const Matrix4& worldToClip) {
  // GLM indexes a matrix by column, so the transpose makes rows[i] a row. Clip space keeps -w <= x
  // <= w, hence row 3 plus or minus row 0, and likewise for y and z.
  const Matrix4 rows = glm::transpose(worldToClip);
  return Frustum{{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1],
                  rows[3] + rows[2], rows[3] - rows[2]}};
}

bool Frustum::Overlaps(const Bounds& bounds) const {
  for (const Vector4& plane : planes) {
    // The box corner farthest along the plane's normal.
    const Vector3 normal(plane);
    const Vector3 far(normal.x >= 0 ? bounds.max.x : bounds.min.x,
                      normal.y >= 0 ? bounds.max.y : bounds.min.y,
                      normal.z >= 0 ? bounds.max.z : bounds.min.z);
    if (glm::dot(normal, far) + plane.w < 0.0f) {
      return false;
    }
  }
  return true;
}

bool Frustum::Overlaps(Vector3 centre, float radius) const {
  for (const Vector4& plane : planes) {
    const Vector3 normal(plane);
    // The planes are not scaled to unit normals, so the radius is multiplied by the normal's
    // length to match the distance.
    if (glm::dot(normal, centre) + plane.w < -radius * glm::length(normal)) {
      return false;
    }
  }
  return true;
}

std::vector<Vector3> IntersectFrustumWithBox(const FrustumCorners& corners, const Bounds& box) {
  if (box.Empty()) {
    return {};
  }
  // The slice's faces, each by four corners in turn round its edge.
  const auto& c = corners;
  // Neighbours in each list differ in one bit of the corner index; 0, 1, 2, 3 would cross over
  // itself.
  const std::vector<Polygon> sliceFaces = {{c[0], c[1], c[3], c[2]}, {c[4], c[6], c[7], c[5]},
                                           {c[0], c[4], c[5], c[1]}, {c[2], c[3], c[7], c[6]},
                                           {c[0], c[2], c[6], c[4]}, {c[1], c[5], c[7], c[3]}};
  Vector3 centre(0.0f);
  for (const Vector3& corner : corners) {
    centre += corner * 0.125f;
  }
  Frustum slice;
  for (size_t i = 0; i < sliceFaces.size(); ++i) {
    const Polygon& face = sliceFaces[i];
    Vector3 normal = glm::cross(face[1] - face[0], face[2] - face[0]);
    // Turning each normal towards the centre makes it point inward whichever way the corners are
    // wound.
    if (glm::dot(normal, centre - face[0]) < 0.0f) {
      normal = -normal;
    }
    slice.planes[i] = Vector4(normal, -glm::dot(normal, face[0]));
  }

  const Vector3 lo = box.min, hi = box.max;
  const std::vector<Polygon> boxFaces = {
      {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}},
      {{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}},
      {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}},
      {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}},
      {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}},
      {{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}};
  const std::array<Vector4, 6> boxPlanes = {Vector4(1, 0, 0, -lo.x), Vector4(-1, 0, 0, hi.x),
                                            Vector4(0, 1, 0, -lo.y), Vector4(0, -1, 0, hi.y),
                                            Vector4(0, 0, 1, -lo.z), Vector4(0, 0, -1, hi.z)};

  // The solid's surface is the slice's inside the box and the box's inside the slice.
  std::vector<Vector3> points;
  // Both calls are needed: with the box wholly inside the slice, this one adds nothing and the
  // next adds all 24 face corners.
  AddClippedFaces(sliceFaces, boxPlanes, points);
  AddClippedFaces(boxFaces, slice.planes, points);
  return points;
}

}  // namespace engine
