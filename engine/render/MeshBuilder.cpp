#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;
// Twice the area (square metres) below which a triangle is dropped as degenerate (the
// zero-width band a capsule gets when its ends touch, the pinched quads at a sphere's poles).
constexpr float kDegenerateArea = 1e-10f;

// Collects vertices and triangles; every face is wound to face along the direction it is
// told is outward, so the shapes cannot get a face inside out.
class ShapeBuilder {
 public:
  uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3& pa = mesh_.positions[a];
    const Vector3 face = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    if (glm::length(face) < kDegenerateArea) {
      return;
    }
    // Clockwise seen from the front in the left-handed world is the order whose cross
    // product points out of the front.
    if (glm::dot(face, outward) < 0.0f) {
      std::swap(b, c);
    }
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Corners in order round the quad, either way round.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  // A flat quad with uvs (0,0) at corner a and (1,1) at corner c.
  void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    const Vector3 normal = glm::normalize(outward);
    Quad(Vertex(a, normal, {0, 0}), Vertex(b, normal, {0, 1}), Vertex(c, normal, {1, 1}),
         Vertex(d, normal, {1, 0}), normal);
  }

  void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    const Vector3 normal = glm::normalize(outward);
    Triangle(Vertex(a, normal, {0, 0}), Vertex(b, normal, {0, 1}), Vertex(c, normal, {1, 1}),
             normal);
  }

  Mesh Finish() {
    mesh_.RecalculateBounds();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

// One latitude row of a round shape: angle from the top pole (radians) and the height of the
// sphere centre the row belongs to.
struct LatitudeRow {
  float polarAngle;
  float centreHeight;
};

// Sphere-like surfaces (spheres, capsules): rows of sectors + 1 vertices (the seam repeats
// for its uvs), quads between neighbouring rows.
Mesh MakeRoundSurface(float radius, const std::vector<LatitudeRow>& rows, int sectors,
                      float totalHeight) {
  ShapeBuilder shape;
  const auto rowLength = static_cast<uint32_t>(sectors + 1);
  const float bottom = -totalHeight * 0.5f;
  for (const LatitudeRow& row : rows) {
    // The poles exactly on the axis, so their pinched triangles come out degenerate and drop.
    const bool pole = row.polarAngle <= 0.0f || row.polarAngle >= kPi;
    const float ringRadius = pole ? 0.0f : std::sin(row.polarAngle);
    const float height = pole ? (row.polarAngle <= 0.0f ? 1.0f : -1.0f) : std::cos(row.polarAngle);
    for (int sector = 0; sector <= sectors; ++sector) {
      const float around = kTau * static_cast<float>(sector) / static_cast<float>(sectors);
      const Vector3 normal(ringRadius * std::sin(around), height, ringRadius * std::cos(around));
      const Vector3 position = normal * radius + Vector3(0, row.centreHeight, 0);
      const float v = totalHeight > 0.0f ? 1.0f - (position.y - bottom) / totalHeight : 0.0f;
      shape.Vertex(position, normal, {static_cast<float>(sector) / static_cast<float>(sectors), v});
    }
  }
  for (uint32_t row = 0; row + 1 < rows.size(); ++row) {
    for (uint32_t sector = 0; sector < static_cast<uint32_t>(sectors); ++sector) {
      const uint32_t a = row * rowLength + sector;
      const uint32_t b = a + 1;
      const uint32_t c = a + rowLength + 1;
      const uint32_t d = a + rowLength;
      // Outward is away from the axis at this quad's middle, plus up or down near the ends.
      const float middleAngle = 0.5f * (rows[row].polarAngle + rows[row + 1].polarAngle);
      const float around = kTau * (static_cast<float>(sector) + 0.5f) / static_cast<float>(sectors);
      const Vector3 outward(std::sin(middleAngle) * std::sin(around), std::cos(middleAngle),
                            std::sin(middleAngle) * std::cos(around));
      shape.Quad(a, b, c, d, outward);
    }
  }
  return shape.Finish();
}

// Directions round the Y axis from +Z toward +X, sides + 1 of them: the seam repeats for its
// uvs.
std::vector<Vector3> UnitRing(int sides) {
  std::vector<Vector3> ring;
  for (int i = 0; i <= sides; ++i) {
    const float around = kTau * static_cast<float>(i) / static_cast<float>(sides);
    ring.emplace_back(std::sin(around), 0.0f, std::cos(around));
  }
  return ring;
}

float Cross2(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& outline) {
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  }
  return area * 0.5f;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f &&
         Cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon: triangles as index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& outline) {
  std::vector<uint32_t> remaining(outline.size());
  for (uint32_t i = 0; i < remaining.size(); ++i) {
    remaining[i] = i;
  }
  std::vector<uint32_t> triangles;
  while (remaining.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < remaining.size() && !clipped; ++i) {
      const uint32_t prev = remaining[(i + remaining.size() - 1) % remaining.size()];
      const uint32_t ear = remaining[i];
      const uint32_t next = remaining[(i + 1) % remaining.size()];
      const Vector2 a = outline[prev], b = outline[ear], c = outline[next];
      if (Cross2(b - a, c - b) <= 0.0f) {
        continue;  // a reflex or straight corner is no ear
      }
      bool blocked = false;
      for (uint32_t other : remaining) {
        if (other != prev && other != ear && other != next &&
            InsideTriangle(outline[other], a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (!blocked) {
        triangles.insert(triangles.end(), {prev, ear, next});
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
      }
    }
    if (!clipped) {
      // Only a self-touching or all-straight outline gets here: close it with a fan rather
      // than loop for ever.
      for (size_t i = 1; i + 1 < remaining.size(); ++i) {
        triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
      }
      return triangles;
    }
  }
  if (remaining.size() == 3) {
    triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
  }
  return triangles;
}

void AppendMesh(Mesh& into, const Mesh& part, bool withUvs, bool withColours, bool withBones) {
  const auto base = static_cast<uint32_t>(into.positions.size());
  into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  into.normals.resize(into.positions.size(), kVectorUp);
  if (withUvs) {
    into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    into.uvs.resize(into.positions.size(), Vector2(0.0f));
  }
  if (withColours) {
    into.colours.insert(into.colours.end(), part.colours.begin(), part.colours.end());
    into.colours.resize(into.positions.size(), Vector4(1.0f));
  }
  if (withBones) {
    into.bones.insert(into.bones.end(), part.bones.begin(), part.bones.end());
    into.bones.resize(into.positions.size(), 0);
  }
  for (uint32_t index : part.indices) {
    into.indices.push_back(base + index);
  }
}

// Vertex data a part lacks that another has is filled in, so every vertex has the same.
Mesh MergeParts(const std::vector<const Mesh*>& parts) {
  bool withUvs = false, withColours = false, withBones = false;
  for (const Mesh* part : parts) {
    withUvs = withUvs || !part->uvs.empty();
    withColours = withColours || !part->colours.empty();
    withBones = withBones || part->Skinned();
  }
  Mesh merged;
  for (const Mesh* part : parts) {
    AppendMesh(merged, *part, withUvs, withColours, withBones);
  }
  merged.RecalculateBounds();
  return merged;
}

}  // namespace

Mesh MakeBox(Vector3 size) {
  const Vector3 half = size * 0.5f;
  ShapeBuilder shape;
  // Each face: its outward axis and the axis that is "up" on it seen from outside.
  const Vector3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                               {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
                               {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}};
  for (const auto& [normal, up] : faces) {
    // Seen from outside looking along -normal, right is up × forward in the left-handed world.
    const Vector3 right = glm::cross(normal, up);
    const Vector3 centre = normal * half;
    const Vector3 u = right * half, v = up * half;
    // Top-left, bottom-left, bottom-right, top-right: uv (0,0) is the image's top-left.
    shape.FlatQuad(centre - u + v, centre - u - v, centre + u - v, centre + u + v, normal);
  }
  return shape.Finish();
}

Mesh MakeWedge(Vector3 size) {
  const Vector3 h = size * 0.5f;
  ShapeBuilder shape;
  shape.FlatQuad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                 {0, -1, 0});
  shape.FlatQuad({-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {0, 0, 1});
  // The slope rises along (0, size.y, size.z); its normal leans up and toward -Z.
  shape.FlatQuad({-h.x, h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z},
                 glm::normalize(Vector3(0, size.z, -size.y)));
  for (float side : {-1.0f, 1.0f}) {
    shape.FlatTriangle({side * h.x, -h.y, -h.z}, {side * h.x, -h.y, h.z}, {side * h.x, h.y, h.z},
                       {side, 0, 0});
  }
  return shape.Finish();
}

Mesh MakeCylinder(float radius, float height, int sides) {
  assert(sides >= 3 && "a cylinder needs at least 3 sides");
  ShapeBuilder shape;
  const float top = height * 0.5f;
  const std::vector<Vector3> ring = UnitRing(sides);
  // Sides: smooth normals, the seam repeated for its uvs.
  for (int i = 0; i < sides; ++i) {
    const float u0 = static_cast<float>(i) / static_cast<float>(sides);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 n0 = ring[i], n1 = ring[i + 1];
    const uint32_t a = shape.Vertex(n0 * radius + Vector3(0, top, 0), n0, {u0, 0});
    const uint32_t b = shape.Vertex(n0 * radius - Vector3(0, top, 0), n0, {u0, 1});
    const uint32_t c = shape.Vertex(n1 * radius - Vector3(0, top, 0), n1, {u1, 1});
    const uint32_t d = shape.Vertex(n1 * radius + Vector3(0, top, 0), n1, {u1, 0});
    shape.Quad(a, b, c, d, n0 + n1);
  }
  // Caps: fans round a centre vertex.
  for (float end : {-1.0f, 1.0f}) {
    const Vector3 normal(0, end, 0);
    const uint32_t centre = shape.Vertex(normal * top, normal, {0.5f, 0.5f});
    for (int i = 0; i < sides; ++i) {
      const uint32_t a = shape.Vertex(ring[i] * radius + normal * top, normal,
                                      {0.5f + 0.5f * ring[i].x, 0.5f - 0.5f * ring[i].z});
      const uint32_t b = shape.Vertex(ring[i + 1] * radius + normal * top, normal,
                                      {0.5f + 0.5f * ring[i + 1].x, 0.5f - 0.5f * ring[i + 1].z});
      shape.Triangle(centre, a, b, normal);
    }
  }
  return shape.Finish();
}

Mesh MakeCapsule(float radius, float height, int sides) {
  assert(sides >= 4 && "a capsule needs at least 4 sides");
  const float straight = std::max(0.0f, height - 2.0f * radius);
  const int capRings = std::max(2, sides / 4);
  std::vector<LatitudeRow> rows;
  for (int i = 0; i <= capRings; ++i) {
    rows.push_back(
        {0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings), straight * 0.5f});
  }
  for (int i = 0; i <= capRings; ++i) {
    rows.push_back({0.5f * kPi * (1.0f + static_cast<float>(i) / static_cast<float>(capRings)),
                    -straight * 0.5f});
  }
  return MakeRoundSurface(radius, rows, sides, straight + 2.0f * radius);
}

Mesh MakeSphere(float radius, int rings, int sectors) {
  assert(rings >= 2 && sectors >= 3 && "a sphere needs at least 2 rings and 3 sectors");
  std::vector<LatitudeRow> rows;
  for (int i = 0; i <= rings; ++i) {
    rows.push_back({kPi * static_cast<float>(i) / static_cast<float>(rings), 0.0f});
  }
  return MakeRoundSurface(radius, rows, sectors, 2.0f * radius);
}

Mesh MakeExtrusion(const std::vector<Vector2>& outline, float depth) {
  assert(outline.size() >= 3 && "an extrusion needs an outline of at least 3 points");
  std::vector<Vector2> points = outline;
  if (SignedArea(points) < 0.0f) {
    std::reverse(points.begin(), points.end());
  }
  Vector2 lo = points[0], hi = points[0];
  for (const Vector2& point : points) {
    lo = glm::min(lo, point);
    hi = glm::max(hi, point);
  }
  const Vector2 extent = glm::max(hi - lo, Vector2(1e-6f));
  const float front = -depth * 0.5f;
  ShapeBuilder capped;

  // Caps at both ends, from one triangulation of the outline.
  const std::vector<uint32_t> triangles = Triangulate(points);
  for (float end : {-1.0f, 1.0f}) {
    const Vector3 normal(0, 0, end);
    std::vector<uint32_t> vertex(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      const Vector2 uv = (points[i] - lo) / extent;
      vertex[i] =
          capped.Vertex(Vector3(points[i], end * depth * 0.5f), normal, {uv.x, 1.0f - uv.y});
    }
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      capped.Triangle(vertex[triangles[i]], vertex[triangles[i + 1]], vertex[triangles[i + 2]],
                      normal);
    }
  }

  // Sides: one flat quad per edge, u running along the perimeter.
  float perimeter = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    perimeter += glm::length(points[(i + 1) % points.size()] - points[i]);
  }
  float travelled = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % points.size()];
    const Vector2 edge = b - a;
    const float length = glm::length(edge);
    if (length < 1e-6f) {
      continue;
    }
    // Counter-clockwise outline: outside is to the right of each edge.
    const Vector3 normal(edge.y / length, -edge.x / length, 0.0f);
    const float u0 = travelled / perimeter, u1 = (travelled + length) / perimeter;
    travelled += length;
    capped.Quad(capped.Vertex(Vector3(a, front), normal, {u0, 0}),
                capped.Vertex(Vector3(a, -front), normal, {u0, 1}),
                capped.Vertex(Vector3(b, -front), normal, {u1, 1}),
                capped.Vertex(Vector3(b, front), normal, {u1, 0}), normal);
  }
  return capped.Finish();
}

Mesh MakePlane(Vector2 size) {
  const Vector2 h = size * 0.5f;
  ShapeBuilder shape;
  shape.FlatQuad({-h.x, 0, h.y}, {-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, kVectorUp);
  return shape.Finish();
}

Mesh MakeBevelledBox(Vector3 size, float bevel) {
  const Vector3 half = size * 0.5f;
  const float cut = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
  if (cut <= 0.0f) {
    return MakeBox(size);
  }
  // A corner of the solid: signs pick the box corner, `axis` the one of its three cut-off
  // points that still reaches the box's face across that axis.
  const auto point = [&](Vector3 signs, int axis) {
    Vector3 p = signs * (half - Vector3(cut));
    p[axis] = signs[axis] * half[axis];
    return p;
  };
  const auto unit = [](int axis, float sign) {
    Vector3 v(0.0f);
    v[axis] = sign;
    return v;
  };
  ShapeBuilder shape;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) {
      // The face across `axis`, its corners round it in order.
      Vector3 corner[4];
      const float round[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        Vector3 signs = unit(axis, sign);
        signs[u] = round[i][0];
        signs[v] = round[i][1];
        corner[i] = point(signs, axis);
      }
      shape.FlatQuad(corner[0], corner[1], corner[2], corner[3], unit(axis, sign));
      // The bevel along the edge between this face and the next axis's, running along v.
      for (float other : {-1.0f, 1.0f}) {
        Vector3 low = unit(axis, sign) + unit(u, other) - unit(v, 1.0f);
        Vector3 high = unit(axis, sign) + unit(u, other) + unit(v, 1.0f);
        shape.FlatQuad(point(low, axis), point(high, axis), point(high, u), point(low, u),
                       unit(axis, sign) + unit(u, other));
      }
    }
  }
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 signs(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                        corner & 4 ? 1.0f : -1.0f);
    shape.FlatTriangle(point(signs, 0), point(signs, 1), point(signs, 2), signs);
  }
  return shape.Finish();
}

Mesh MakeTube(float outerRadius, float innerRadius, float height, int sides) {
  assert(sides >= 3 && "a tube needs at least 3 sides");
  assert(innerRadius >= 0.0f && innerRadius < outerRadius && "a tube's bore must fit inside it");
  ShapeBuilder shape;
  const float top = height * 0.5f;
  const std::vector<Vector3> ring = UnitRing(sides);
  const Vector3 up(0.0f, top, 0.0f);
  for (int i = 0; i < sides; ++i) {
    const float u0 = static_cast<float>(i) / static_cast<float>(sides);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(sides);
    // Walls: the outer faces away from the axis, the bore toward it.
    for (float wall : {1.0f, -1.0f}) {
      const float radius = wall > 0.0f ? outerRadius : innerRadius;
      const Vector3 n0 = ring[i] * wall, n1 = ring[i + 1] * wall;
      shape.Quad(shape.Vertex(ring[i] * radius + up, n0, {u0, 0}),
                 shape.Vertex(ring[i] * radius - up, n0, {u0, 1}),
                 shape.Vertex(ring[i + 1] * radius - up, n1, {u1, 1}),
                 shape.Vertex(ring[i + 1] * radius + up, n1, {u1, 0}), n0 + n1);
    }
    // The flat rings between the walls at each end.
    for (float end : {-1.0f, 1.0f}) {
      const Vector3 normal(0.0f, end, 0.0f);
      const Vector3 lift = normal * top;
      shape.Quad(shape.Vertex(ring[i] * outerRadius + lift, normal, {u0, 0}),
                 shape.Vertex(ring[i] * innerRadius + lift, normal, {u0, 1}),
                 shape.Vertex(ring[i + 1] * innerRadius + lift, normal, {u1, 1}),
                 shape.Vertex(ring[i + 1] * outerRadius + lift, normal, {u1, 0}), normal);
    }
  }
  return shape.Finish();
}

Mesh MakeLathe(const std::vector<Vector2>& profile, int sides) {
  assert(profile.size() >= 2 && sides >= 3 && "a lathe needs 2 profile points and 3 sides");
  // The profile closed along the axis bounds a region of the (radius, height) half-plane;
  // its winding says which side of each profile step is outside.
  float area = 0.0f;
  std::vector<Vector2> closed = profile;
  closed.emplace_back(0.0f, profile.back().y);
  closed.emplace_back(0.0f, profile.front().y);
  for (size_t i = 0; i < closed.size(); ++i) {
    area += Cross2(closed[i], closed[(i + 1) % closed.size()]);
  }
  const float winding = area >= 0.0f ? 1.0f : -1.0f;
  const auto outwardOf = [winding](Vector2 from, Vector2 to) {
    const Vector2 step = to - from;
    return glm::normalize(Vector2(step.y, -step.x) * winding);
  };
  const auto around = [sides](int sector) {
    const float angle = kTau * static_cast<float>(sector) / static_cast<float>(sides);
    return Vector2(std::sin(angle), std::cos(angle));  // (x, z) of the unit ring
  };
  const auto place = [](Vector2 point, Vector2 ring) {
    return Vector3(point.x * ring.x, point.y, point.x * ring.y);
  };

  float length = 0.0f;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    length += glm::length(profile[i + 1] - profile[i]);
  }
  ShapeBuilder shape;
  float travelled = 0.0f;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vector2 a = profile[i], b = profile[i + 1];
    const float step = glm::length(b - a);
    if (step < 1e-7f) {
      continue;
    }
    const Vector2 outward = outwardOf(a, b);
    const float v0 = travelled / length, v1 = (travelled + step) / length;
    travelled += step;
    for (int sector = 0; sector < sides; ++sector) {
      const Vector2 r0 = around(sector), r1 = around(sector + 1);
      const Vector3 n0 = place(outward, r0), n1 = place(outward, r1);
      const float u0 = static_cast<float>(sector) / static_cast<float>(sides);
      const float u1 = static_cast<float>(sector + 1) / static_cast<float>(sides);
      shape.Quad(shape.Vertex(place(a, r0), n0, {u0, v0}), shape.Vertex(place(b, r0), n0, {u0, v1}),
                 shape.Vertex(place(b, r1), n1, {u1, v1}), shape.Vertex(place(a, r1), n1, {u1, v0}),
                 n0 + n1);
    }
  }
  // Flat caps where an end stands off the axis.
  const auto cap = [&](Vector2 rim, Vector2 outward2) {
    const Vector3 normal(0.0f, outward2.y > 0.0f ? 1.0f : -1.0f, 0.0f);
    const uint32_t centre = shape.Vertex({0.0f, rim.y, 0.0f}, normal, {0.5f, 0.5f});
    for (int sector = 0; sector < sides; ++sector) {
      const Vector2 r0 = around(sector), r1 = around(sector + 1);
      shape.Triangle(centre, shape.Vertex(place(rim, r0), normal, 0.5f + 0.5f * r0),
                     shape.Vertex(place(rim, r1), normal, 0.5f + 0.5f * r1), normal);
    }
  };
  if (profile.front().x > 1e-7f) {
    cap(profile.front(), outwardOf({0.0f, profile.front().y}, profile.front()));
  }
  if (profile.back().x > 1e-7f) {
    cap(profile.back(), outwardOf(profile.back(), {0.0f, profile.back().y}));
  }
  return shape.Finish();
}

Mesh MakeSweep(const std::vector<Vector2>& outline, const std::vector<Vector3>& path,
               Vector3 outlineX) {
  assert(outline.size() >= 3 && "a sweep needs an outline of at least 3 points");
  std::vector<Vector2> points = outline;
  if (SignedArea(points) < 0.0f) {
    std::reverse(points.begin(), points.end());
  }
  std::vector<Vector3> joints;
  for (const Vector3& point : path) {
    if (joints.empty() || glm::length(point - joints.back()) > 1e-7f) {
      joints.push_back(point);
    }
  }
  assert(joints.size() >= 2 && "a sweep needs a path of at least 2 distinct points");
  const size_t count = joints.size();
  std::vector<Vector3> steps;
  for (size_t i = 0; i + 1 < count; ++i) {
    steps.push_back(glm::normalize(joints[i + 1] - joints[i]));
  }

  // A frame at each joint: the tangent, and the outline's axes carried from joint to joint
  // without twisting; `mitre` stretches the outline across a bend so the walls stay parallel.
  struct Frame {
    Vector3 tangent, side, up, bend;
    float mitre = 1.0f;
  };
  std::vector<Frame> frames(count);
  for (size_t i = 0; i < count; ++i) {
    Frame& frame = frames[i];
    const Vector3 in = steps[i == 0 ? 0 : i - 1];
    const Vector3 out = steps[std::min(i, count - 2)];
    const Vector3 sum = in + out;
    frame.tangent = glm::length(sum) > 1e-4f ? glm::normalize(sum) : out;
    const Vector3 previous = i == 0 ? outlineX : frames[i - 1].side;
    Vector3 side = previous - glm::dot(previous, frame.tangent) * frame.tangent;
    if (glm::length(side) < 1e-5f) {
      side =
          glm::cross(frame.tangent, std::fabs(frame.tangent.y) < 0.9f ? kVectorUp : kVectorRight);
    }
    frame.side = glm::normalize(side);
    frame.up = glm::cross(frame.tangent, frame.side);
    const Vector3 turn = out - in;
    frame.bend = glm::length(turn) > 1e-5f ? glm::normalize(turn) : Vector3(0.0f);
    frame.mitre = std::min(4.0f, 2.0f / std::max(glm::length(sum), 1e-3f));
  }
  const auto place = [&](const Frame& frame, size_t joint, Vector2 point) {
    Vector3 offset = frame.side * point.x + frame.up * point.y;
    offset += (frame.mitre - 1.0f) * glm::dot(offset, frame.bend) * frame.bend;
    return joints[joint] + offset;
  };

  float pathLength = 0.0f, perimeter = 0.0f;
  std::vector<float> along(count, 0.0f);
  for (size_t i = 1; i < count; ++i) {
    pathLength += glm::length(joints[i] - joints[i - 1]);
    along[i] = pathLength;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    perimeter += glm::length(points[(i + 1) % points.size()] - points[i]);
  }

  ShapeBuilder shape;
  float travelled = 0.0f;
  for (size_t edge = 0; edge < points.size(); ++edge) {
    const Vector2 a = points[edge], b = points[(edge + 1) % points.size()];
    const float length = glm::length(b - a);
    if (length < 1e-7f) {
      continue;
    }
    // Counter-clockwise outline: outside is to the right of each edge.
    const Vector2 outward((b - a).y / length, -(b - a).x / length);
    const float u0 = travelled / perimeter, u1 = (travelled + length) / perimeter;
    travelled += length;
    uint32_t previousA = 0, previousB = 0;
    Vector3 previousNormal(0.0f);
    for (size_t i = 0; i < count; ++i) {
      const Frame& frame = frames[i];
      const Vector3 normal = glm::normalize(frame.side * outward.x + frame.up * outward.y);
      const float v = along[i] / pathLength;
      const uint32_t atA = shape.Vertex(place(frame, i, a), normal, {u0, v});
      const uint32_t atB = shape.Vertex(place(frame, i, b), normal, {u1, v});
      if (i > 0) {
        shape.Quad(previousA, previousB, atB, atA, previousNormal + normal);
      }
      previousA = atA;
      previousB = atB;
      previousNormal = normal;
    }
  }
  // Caps at both ends, from one triangulation of the outline.
  const std::vector<uint32_t> triangles = Triangulate(points);
  for (size_t end : {size_t{0}, count - 1}) {
    const Frame& frame = frames[end];
    const Vector3 normal = end == 0 ? -frame.tangent : frame.tangent;
    std::vector<uint32_t> vertex(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      vertex[i] = shape.Vertex(place(frame, end, points[i]), normal, points[i]);
    }
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      shape.Triangle(vertex[triangles[i]], vertex[triangles[i + 1]], vertex[triangles[i + 2]],
                     normal);
    }
  }
  return shape.Finish();
}

Mesh Merge(std::initializer_list<const Mesh*> meshes) {
  return MergeParts(std::vector<const Mesh*>(meshes));
}

Mesh Merge(const std::vector<Mesh>& meshes) {
  std::vector<const Mesh*> parts;
  for (const Mesh& part : meshes) {
    parts.push_back(&part);
  }
  return MergeParts(parts);
}

Mesh Transformed(const Mesh& mesh, const Matrix4& matrix) {
  Mesh moved = mesh;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (Vector3& position : moved.positions) {
    position = Vector3(matrix * Vector4(position, 1.0f));
  }
  for (Vector3& normal : moved.normals) {
    const Vector3 turned = normalMatrix * normal;
    const float length = glm::length(turned);
    normal = length > 0.0f ? turned / length : normal;
  }
  // A mirror turns clockwise corners anticlockwise: swap two corners to keep faces outward.
  if (glm::determinant(glm::mat3(matrix)) < 0.0f) {
    for (size_t i = 0; i + 2 < moved.indices.size(); i += 3) {
      std::swap(moved.indices[i + 1], moved.indices[i + 2]);
    }
  }
  moved.RecalculateBounds();
  return moved;
}

Mesh FromTriangleMesh(const TriangleMesh& triangles) {
  Mesh mesh;
  mesh.positions.reserve(triangles.indices.size());
  mesh.normals.reserve(triangles.indices.size());
  mesh.indices.reserve(triangles.indices.size());
  for (size_t i = 0; i + 2 < triangles.indices.size(); i += 3) {
    const Vector3& a = triangles.vertices[triangles.indices[i]];
    const Vector3& b = triangles.vertices[triangles.indices[i + 1]];
    const Vector3& c = triangles.vertices[triangles.indices[i + 2]];
    const Vector3 face = glm::cross(b - a, c - a);
    const float length = glm::length(face);
    const Vector3 normal = length > 0.0f ? face / length : kVectorUp;
    for (const Vector3& corner : {a, b, c}) {
      mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
      mesh.positions.push_back(corner);
      mesh.normals.push_back(normal);
    }
  }
  mesh.RecalculateBounds();
  return mesh;
}

Mesh WithNormals(const Mesh& mesh, float creaseDegrees) {
  const float cosCrease = std::cos(creaseDegrees * kPi / 180.0f) - 1e-5f;
  const size_t corners = mesh.indices.size();
  // Each face's normal, and its angle at each corner: weighing faces by the angle they make
  // at a vertex (not their area) gives a normal that does not depend on how faces are cut
  // into triangles.
  std::vector<Vector3> faceNormals(corners / 3);
  std::vector<float> cornerAngles(corners, 0.0f);
  for (size_t face = 0; face < corners / 3; ++face) {
    const Vector3 p[3] = {mesh.positions[mesh.indices[3 * face]],
                          mesh.positions[mesh.indices[3 * face + 1]],
                          mesh.positions[mesh.indices[3 * face + 2]]};
    const Vector3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float length = glm::length(normal);
    faceNormals[face] = length > 0.0f ? normal / length : kVectorUp;
    for (int corner = 0; corner < 3; ++corner) {
      const Vector3 a = p[(corner + 1) % 3] - p[corner], b = p[(corner + 2) % 3] - p[corner];
      const float lengths = glm::length(a) * glm::length(b);
      cornerAngles[3 * face + corner] =
          lengths > 0.0f ? std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) : 0.0f;
    }
  }
  // Corners that meet at one position, matched to a tenth of a millimetre.
  using Key = std::tuple<long, long, long>;
  const auto key = [](Vector3 p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<Key, std::vector<size_t>> meeting;
  for (size_t corner = 0; corner < corners; ++corner) {
    meeting[key(mesh.positions[mesh.indices[corner]])].push_back(corner);
  }

  // A corner is a new vertex unless one alike in everything was made already.
  using VertexKey = std::tuple<Key, Key, Key, Key, long, int>;
  const auto quantised = [](Vector4 v) {
    return std::make_tuple(
        Key{std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f)},
        std::lround(v.w * 1e4f));
  };
  Mesh shaded;
  std::map<VertexKey, uint32_t> made;
  for (size_t corner = 0; corner < corners; ++corner) {
    const uint32_t source = mesh.indices[corner];
    const Vector3 own = faceNormals[corner / 3];
    Vector3 sum(0.0f);
    for (size_t other : meeting[key(mesh.positions[source])]) {
      const Vector3& theirs = faceNormals[other / 3];
      if (glm::dot(theirs, own) >= cosCrease) {
        sum += theirs * cornerAngles[other];
      }
    }
    const float length = glm::length(sum);
    const Vector3 normal = length > 0.0f ? sum / length : own;
    const Vector2 uv = mesh.uvs.empty() ? Vector2(0.0f) : mesh.uvs[source];
    const auto [colour, alpha] =
        quantised(mesh.colours.empty() ? Vector4(1.0f) : mesh.colours[source]);
    const VertexKey vertexKey{key(mesh.positions[source]),
                              key(normal * 1000.0f),
                              key(Vector3(uv, 0.0f)),
                              colour,
                              alpha,
                              mesh.Skinned() ? mesh.bones[source] : 0};
    const auto [found, added] =
        made.try_emplace(vertexKey, static_cast<uint32_t>(shaded.positions.size()));
    if (added) {
      shaded.positions.push_back(mesh.positions[source]);
      shaded.normals.push_back(normal);
      if (!mesh.uvs.empty()) {
        shaded.uvs.push_back(mesh.uvs[source]);
      }
      if (!mesh.colours.empty()) {
        shaded.colours.push_back(mesh.colours[source]);
      }
      if (mesh.Skinned()) {
        shaded.bones.push_back(mesh.bones[source]);
      }
    }
    shaded.indices.push_back(found->second);
  }
  shaded.RecalculateBounds();
  return shaded;
}

}  // namespace engine
