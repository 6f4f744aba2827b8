#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// Enclosed volume by the divergence theorem: positive only when every face winds clockwise
// seen from outside, and equal to the solid's volume only when the surface is closed.
float SignedVolume(const Mesh& mesh) {
  float volume = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3& a = mesh.positions[mesh.indices[i]];
    const Vector3& b = mesh.positions[mesh.indices[i + 1]];
    const Vector3& c = mesh.positions[mesh.indices[i + 2]];
    volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return volume;
}

// Every edge, matched by corner positions, is walked once each way: no holes, no flipped face.
bool IsClosed(const Mesh& mesh) {
  auto key = [](const Vector3& p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                           std::lround(p.z * 1e4f));
  };
  std::map<std::pair<decltype(key(Vector3())), decltype(key(Vector3()))>, int> edges;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (int corner = 0; corner < 3; ++corner) {
      const auto from = key(mesh.positions[mesh.indices[i + corner]]);
      const auto to = key(mesh.positions[mesh.indices[i + (corner + 1) % 3]]);
      ++edges[{from, to}];
      --edges[{to, from}];
    }
  }
  for (const auto& [edge, balance] : edges) {
    if (balance != 0) {
      return false;
    }
  }
  return true;
}

// Each vertex normal is unit length and on the front side of every triangle using it.
bool NormalsAgreeWithFaces(const Mesh& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3& a = mesh.positions[mesh.indices[i]];
    const Vector3 face = glm::cross(mesh.positions[mesh.indices[i + 1]] - a,
                                    mesh.positions[mesh.indices[i + 2]] - a);
    for (int corner = 0; corner < 3; ++corner) {
      const Vector3& normal = mesh.normals[mesh.indices[i + corner]];
      if (std::fabs(glm::length(normal) - 1.0f) > 1e-4f || glm::dot(normal, face) <= 0.0f) {
        return false;
      }
    }
  }
  return true;
}

struct ShapeCase {
  const char* name;
  Mesh mesh;
  size_t triangles;
  Vector3 size;  // of the bounds
  float volume;  // cubic metres, 0 to skip (round shapes are checked within tolerance)
  float volumeTolerance;
};

// An L: concave, so the caps need a real triangulation.
const std::vector<Vector2> kLOutline = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST(MeshBuilder, SolidsAreClosedFaceOutwardAndHaveTheirSizeAndVolume) {
  const float prism16 = 0.5f * 16 * std::sin(2 * kPi / 16);  // area of a 16-gon, radius 1
  const ShapeCase cases[] = {
      {"box", engine::MakeBox({2, 3, 4}), 12, {2, 3, 4}, 24.0f, 1e-4f},
      {"wedge", engine::MakeWedge({2, 1, 4}), 8, {2, 1, 4}, 4.0f, 1e-4f},
      {"cylinder", engine::MakeCylinder(1.0f, 2.0f, 16), 64, {2, 2, 2}, prism16 * 2, 1e-4f},
      {"sphere", engine::MakeSphere(1.0f, 12, 24), 2 * 24 * 11, {2, 2, 2}, 4.0f / 3 * kPi, 0.06f},
      {"capsule",
       engine::MakeCapsule(0.5f, 2.0f, 16),
       4 * 4 * 16,
       {1, 2, 1},
       kPi * 0.25f * 1.0f + 4.0f / 3 * kPi * 0.125f,
       0.05f},
      {"capsule that is a sphere",
       engine::MakeCapsule(0.5f, 0.6f, 16),
       4 * 4 * 16 - 2 * 16,
       {1, 1, 1},
       4.0f / 3 * kPi * 0.125f,
       0.08f},
      {"concave extrusion",
       engine::MakeExtrusion(kLOutline, 0.5f),
       4 * 2 + 6 * 2,
       {2, 3, 0.5f},
       4.0f * 0.5f,
       1e-4f},
      // 6 faces, 12 edge bevels, 8 corners; the box less its edges' prisms and corners.
      {"bevelled box",
       engine::MakeBevelledBox({2, 3, 4}, 0.25f),
       6 * 2 + 12 * 2 + 8,
       {2, 3, 4},
       1.5f * 2.5f * 3.5f + 0.5f * (2.5f * 3.5f + 1.5f * 3.5f + 1.5f * 2.5f) +
           0.125f * (1.5f + 2.5f + 3.5f) + 8 * 0.25f * 0.25f * 0.25f / 6,
       1e-4f},
      {"tube",
       engine::MakeTube(1.0f, 0.5f, 2.0f, 16),
       16 * 8,
       {2, 2, 2},
       prism16 * 0.75f * 2,
       1e-4f},
      // A cylinder with a cone on top: the profile starts and ends on the axis.
      {"lathe closed on the axis",
       engine::MakeLathe({{0, 0}, {1, 0}, {1, 1}, {0, 2}}, 16),
       16 + 32 + 16,
       {2, 2, 2},
       prism16 * 4 / 3,
       1e-4f},
      // A frustum with flat caps at both open ends, drawn either way up.
      {"capped lathe",
       engine::MakeLathe({{1, 0}, {0.5f, 1}}, 16),
       32 + 2 * 16,
       {2, 1, 2},
       prism16 * 1.75f / 3,
       1e-4f},
      {"capped lathe drawn top down",
       engine::MakeLathe({{0.5f, 1}, {1, 0}}, 16),
       32 + 2 * 16,
       {2, 1, 2},
       prism16 * 1.75f / 3,
       1e-4f},
      // A unit square swept round a right-angled bend: mitred, it holds the centre line's
      // volume, and its outline turns with the path.
      {"sweep round a bend",
       engine::MakeSweep({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                         {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}),
       4 * 2 * 2 + 2 * 2,
       {2.5f, 1, 2.5f},
       4.0f,
       1e-4f},
  };
  for (const ShapeCase& shape : cases) {
    SCOPED_TRACE(shape.name);
    EXPECT_EQ(shape.mesh.TriangleCount(), shape.triangles);
    EXPECT_EQ(shape.mesh.normals.size(), shape.mesh.positions.size());
    EXPECT_EQ(shape.mesh.uvs.size(), shape.mesh.positions.size());
    const Vector3 size = shape.mesh.bounds.Size();
    EXPECT_NEAR(size.x, shape.size.x, 1e-4f);
    EXPECT_NEAR(size.y, shape.size.y, 1e-4f);
    EXPECT_NEAR(size.z, shape.size.z, 1e-4f);
    EXPECT_TRUE(IsClosed(shape.mesh));
    EXPECT_NEAR(SignedVolume(shape.mesh), shape.volume, shape.volume * shape.volumeTolerance);
    EXPECT_TRUE(NormalsAgreeWithFaces(shape.mesh));
  }
}

TEST(MeshBuilder, WithNormalsSmoothsBelowTheCreaseAndKeepsSharperEdges) {
  Mesh box = engine::MakeBox({1, 1, 1});
  box.uvs.clear();  // else each face's corners differ by their uvs and stay apart
  // Below a right angle each face keeps its own flat normal (and corners).
  const Mesh flat = engine::WithNormals(box, 30.0f);
  EXPECT_EQ(flat.positions.size(), 24u);
  EXPECT_TRUE(NormalsAgreeWithFaces(flat));
  // Past it the corners are shared again and point out along the diagonals.
  const Mesh round = engine::WithNormals(box, 91.0f);
  ASSERT_EQ(round.positions.size(), 8u);
  for (size_t i = 0; i < round.positions.size(); ++i) {
    EXPECT_NEAR(glm::dot(round.normals[i], glm::normalize(round.positions[i])), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(IsClosed(round));

  // A bevelled box smoothed past the 60 degrees its faces turn at a corner shades round but
  // stays the same solid.
  Mesh bevelled = engine::MakeBevelledBox({1, 2, 1}, 0.2f);
  bevelled.uvs.clear();
  const Mesh soft = engine::WithNormals(bevelled, 70.0f);
  EXPECT_EQ(soft.TriangleCount(), bevelled.TriangleCount());
  EXPECT_LT(soft.positions.size(), bevelled.positions.size());
  EXPECT_TRUE(IsClosed(soft));
  EXPECT_NEAR(SignedVolume(soft), SignedVolume(bevelled), 1e-5f);
  EXPECT_TRUE(NormalsAgreeWithFaces(soft));
}

TEST(MeshBuilder, ExtrusionAcceptsEitherWinding) {
  const std::vector<Vector2> clockwise(kLOutline.rbegin(), kLOutline.rend());
  const Mesh mesh = engine::MakeExtrusion(clockwise, 1.0f);
  EXPECT_NEAR(SignedVolume(mesh), 4.0f, 1e-4f);
  EXPECT_TRUE(NormalsAgreeWithFaces(mesh));
}

TEST(MeshBuilder, PlaneFacesUp) {
  const Mesh plane = engine::MakePlane({60, 40});
  ASSERT_EQ(plane.TriangleCount(), 2u);
  EXPECT_TRUE(NormalsAgreeWithFaces(plane));
  EXPECT_EQ(plane.normals[0], engine::kVectorUp);
  EXPECT_NEAR(plane.bounds.Size().x, 60.0f, 1e-4f);
  EXPECT_NEAR(plane.bounds.Size().z, 40.0f, 1e-4f);
}

TEST(MeshBuilder, TransformedKeepsFacesOutwardEvenWhenMirrored) {
  const Mesh box = engine::MakeBox({1, 1, 1});
  const engine::Matrix4 stretchAndMove =
      glm::scale(glm::translate(engine::Matrix4(1.0f), {10, 0, 0}), {2, 1, 1});
  const Mesh moved = engine::Transformed(box, stretchAndMove);
  EXPECT_NEAR(moved.bounds.Centre().x, 10.0f, 1e-5f);
  EXPECT_NEAR(moved.bounds.Size().x, 2.0f, 1e-5f);

  const Mesh mirrored = engine::Transformed(box, glm::scale(engine::Matrix4(1.0f), {-1, 1, 1}));
  EXPECT_NEAR(SignedVolume(mirrored), 1.0f, 1e-5f);
  EXPECT_TRUE(NormalsAgreeWithFaces(mirrored));

  // A sheared-looking stretch must still give unit normals perpendicular to the faces.
  const Mesh wedge = engine::Transformed(engine::MakeWedge({1, 1, 1}),
                                         glm::scale(engine::Matrix4(1.0f), {1, 3, 0.5f}));
  EXPECT_TRUE(NormalsAgreeWithFaces(wedge));
  for (size_t i = 0; i < wedge.indices.size(); i += 3) {
    const Vector3& a = wedge.positions[wedge.indices[i]];
    const Vector3 edge = wedge.positions[wedge.indices[i + 1]] - a;
    EXPECT_NEAR(glm::dot(wedge.normals[wedge.indices[i]], edge), 0.0f, 1e-4f);
  }
}

TEST(MeshBuilder, MergeFillsWhatAPartLacks) {
  Mesh coloured = engine::MakeBox({1, 1, 1});
  coloured.SetColour({1, 0, 0, 1});
  engine::TriangleMesh triangle;
  triangle.vertices = {{0, 0, 5}, {0, 1, 5}, {1, 1, 5}};
  triangle.indices = {0, 1, 2};
  const Mesh flat = engine::FromTriangleMesh(triangle);
  ASSERT_TRUE(flat.uvs.empty());

  const Mesh merged = engine::Merge({&coloured, &flat});
  EXPECT_EQ(merged.TriangleCount(), 13u);
  ASSERT_EQ(merged.colours.size(), merged.positions.size());
  ASSERT_EQ(merged.uvs.size(), merged.positions.size());
  EXPECT_EQ(merged.colours.front(), engine::Vector4(1, 0, 0, 1));
  EXPECT_EQ(merged.colours.back(), engine::Vector4(1));
  // The merged triangle's indices point past the box's 24 vertices.
  EXPECT_EQ(merged.indices.back(), 26u);
  EXPECT_NEAR(merged.bounds.max.z, 5.0f, 1e-6f);
}

TEST(MeshBuilder, FromTriangleMeshGivesEachFaceItsOwnNormal) {
  engine::TriangleMesh cornerOfACube;
  cornerOfACube.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Two faces sharing the edge 0-3: the floor (y = 0, facing down) and the wall (x = 0).
  cornerOfACube.indices = {0, 1, 3, 0, 3, 2};
  const Mesh mesh = engine::FromTriangleMesh(cornerOfACube);
  ASSERT_EQ(mesh.positions.size(), 6u);
  EXPECT_TRUE(NormalsAgreeWithFaces(mesh));
  EXPECT_NEAR(mesh.normals[0].y, -1.0f, 1e-6f);
  EXPECT_NEAR(mesh.normals[3].x, -1.0f, 1e-6f);
}

}  // namespace
