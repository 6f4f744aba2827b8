#pragma once

#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// A piece of a mesh: the triangles whose centres lie in one square cell of the ground plane.
// Cell (x, z) spans [x, x + 1) and [z, z + 1) cell sizes on the world's x and z.
struct MeshChunk {
  int cellX = 0;
  int cellZ = 0;
  Mesh mesh;
};

// Cuts a mesh (not a skinned one) into pieces by square cells `cellSize` metres across, so
// that what lies far apart can be culled apart. A triangle goes whole to the cell its centre
// lies in, so a piece's bounds may reach past its cell. The pieces come in order of cell (x,
// then z), empty cells left out, each with its own vertices, every attribute of the mesh's
// and its bounds.
std::vector<MeshChunk> SplitIntoChunks(const Mesh& mesh, float cellSize);

}  // namespace engine
