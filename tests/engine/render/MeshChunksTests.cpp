#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshChunks.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// A triangle by its corners' positions and colours, in drawing order: what a split must keep.
using Corner = std::tuple<float, float, float, float>;  // x, y, z, red
using Triangle = std::vector<Corner>;

std::vector<Triangle> Triangles(const Mesh& mesh) {
  std::vector<Triangle> triangles;
  for (size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
    Triangle triangle;
    for (size_t corner = 0; corner < 3; ++corner) {
      const uint32_t index = mesh.indices[first + corner];
      const Vector3 p = mesh.positions[index];
      triangle.emplace_back(p.x, p.y, p.z, mesh.colours[index].x);
    }
    triangles.push_back(triangle);
  }
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

// A 10 x 10 m field of 1 m squares over x and z in [-5, 5], a long thin box across it, and a
// colour per vertex.
Mesh Field() {
  std::vector<Mesh> parts;
  for (int x = -5; x < 5; ++x) {
    for (int z = -5; z < 5; ++z) {
      const Vector3 centre(static_cast<float>(x) + 0.5f, 0.0f, static_cast<float>(z) + 0.5f);
      parts.push_back(engine::Transformed(engine::MakePlane({1, 1}),
                                          glm::translate(engine::Matrix4(1.0f), centre)));
    }
  }
  parts.push_back(engine::Transformed(engine::MakeBox({9.5f, 0.2f, 0.2f}),
                                      glm::translate(engine::Matrix4(1.0f), {0, 1, 0.3f})));
  Mesh field = engine::Merge(parts);
  for (size_t i = 0; i < field.positions.size(); ++i) {
    field.colours.push_back({static_cast<float>(i) / 1000.0f, 1, 1, 1});
  }
  return field;
}

TEST(MeshChunksTest, EveryTriangleGoesWholeToTheCellItsCentreLiesIn) {
  const Mesh field = Field();
  for (const float cell : {0.7f, 2.5f, 4.0f, 100.0f}) {
    SCOPED_TRACE(cell);
    const std::vector<engine::MeshChunk> chunks = engine::SplitIntoChunks(field, cell);
    std::vector<Triangle> gathered;
    for (size_t i = 0; i < chunks.size(); ++i) {
      const engine::MeshChunk& chunk = chunks[i];
      if (i > 0) {
        EXPECT_LT(std::tie(chunks[i - 1].cellX, chunks[i - 1].cellZ),
                  std::tie(chunk.cellX, chunk.cellZ));
      }
      const Mesh& piece = chunk.mesh;
      ASSERT_FALSE(piece.indices.empty());
      ASSERT_EQ(piece.normals.size(), piece.positions.size());
      ASSERT_EQ(piece.colours.size(), piece.positions.size());
      // Only the vertices its triangles use, and bounds around them.
      EXPECT_LE(piece.positions.size(), piece.indices.size());
      for (const Vector3& position : piece.positions) {
        EXPECT_TRUE(piece.bounds.Contains(position));
      }
      for (size_t first = 0; first < piece.indices.size(); first += 3) {
        const Vector3 centre =
            (piece.positions[piece.indices[first]] + piece.positions[piece.indices[first + 1]] +
             piece.positions[piece.indices[first + 2]]) /
            3.0f;
        EXPECT_EQ(static_cast<int>(std::floor(centre.x / cell)), chunk.cellX);
        EXPECT_EQ(static_cast<int>(std::floor(centre.z / cell)), chunk.cellZ);
      }
      const std::vector<Triangle> own = Triangles(piece);
      gathered.insert(gathered.end(), own.begin(), own.end());
    }
    std::sort(gathered.begin(), gathered.end());
    EXPECT_EQ(gathered, Triangles(field));
  }
  // Cells are laid from the world's origin: a big one still parts the four quadrants.
  EXPECT_EQ(engine::SplitIntoChunks(field, 100.0f).size(), 4u);
  EXPECT_GE(engine::SplitIntoChunks(field, 2.5f).size(), 16u);
  EXPECT_TRUE(engine::SplitIntoChunks(Mesh{}, 1.0f).empty());
}

}  // namespace
