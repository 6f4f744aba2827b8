/*
 * Cuts a mesh into pieces by sorting its triangles into ground-plane cells by centre, then copying
 * each cell's triangles into a mesh with its own compact vertex list. One remap table, as long as
 * the source's vertex list, serves every copy in turn. Each copy must therefore leave it all
 * unused again, or the next would point at vertices it never received.
 */
#include "engine/render/MeshChunks.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace engine {
namespace {

constexpr uint32_t kUnused = UINT32_MAX;

// The triangles (by their first index into `source.indices`) as a mesh of their own. `remap`
// holds kUnused for every source vertex, and does again on return.
Mesh CopyTriangles(const Mesh& source, const std::vector<size_t>& triangles,
                   std::vector<uint32_t>& remap) {
  Mesh piece;
  // An attribute is carried over only when the source has one for each vertex, which keeps the
  // piece's arrays parallel to its positions.
  const bool normals = source.normals.size() == source.positions.size();
  const bool uvs = source.uvs.size() == source.positions.size();
  const bool colours = source.colours.size() == source.positions.size();
  piece.indices.reserve(triangles.size() * 3);
  for (const size_t first : triangles) {
    for (size_t corner = 0; corner < 3; ++corner) {
      const uint32_t index = source.indices[first + corner];
      // A vertex takes the next free slot when first met and is reused after that: triangles (7,
      // 9, 4) and (4, 9, 12) become (0, 1, 2) and (2, 1, 3), with four vertices.
      if (remap[index] == kUnused) {
        remap[index] = static_cast<uint32_t>(piece.positions.size());
        piece.positions.push_back(source.positions[index]);
        if (normals) {
          piece.normals.push_back(source.normals[index]);
        }
        if (uvs) {
          piece.uvs.push_back(source.uvs[index]);
        }
        if (colours) {
          piece.colours.push_back(source.colours[index]);
        }
      }
      piece.indices.push_back(remap[index]);
    }
  }
  // Ready for the next piece: only the entries this one set.
  for (const size_t first : triangles) {
    for (size_t corner = 0; corner < 3; ++corner) {
      remap[source.indices[first + corner]] = kUnused;
    }
  }
  piece.RecalculateBounds();
  return piece;
}

}  // namespace

std::vector<MeshChunk> SplitIntoChunks(const Mesh& mesh, float cellSize) {
  std::map<std::pair<int, int>, std::vector<size_t>> cells;
  for (size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
    const Vector3 centre =
        (mesh.positions[mesh.indices[first]] + mesh.positions[mesh.indices[first + 1]] +
         mesh.positions[mesh.indices[first + 2]]) /
        3.0f;
    // Rounding down rather than towards zero keeps cells equally wide across the origin: with
    // cellSize 10, a centre at x = -3 falls in cell -1, not 0.
    const std::pair<int, int> cell(static_cast<int>(std::floor(centre.x / cellSize)),
                                   static_cast<int>(std::floor(centre.z / cellSize)));
    cells[cell].push_back(first);
  }
  std::vector<MeshChunk> chunks;
  chunks.reserve(cells.size());
  std::vector<uint32_t> remap(mesh.positions.size(), kUnused);
  for (const auto& [cell, triangles] : cells) {
    // The map iterates in key order, which gives the pieces their order by x, then z.
    chunks.push_back({cell.first, cell.second, CopyTriangles(mesh, triangles, remap)});
  }
  return chunks;
}

}  // namespace engine
