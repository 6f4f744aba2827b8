#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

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
  std::vector<Vector3> ring;
  for (int i = 0; i <= sides; ++i) {
    const float around = kTau * static_cast<float>(i) / static_cast<float>(sides);
    ring.emplace_back(std::sin(around), 0.0f, std::cos(around));
  }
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

}  // namespace engine
