#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// Indexed triangles ready to draw, in the owner's local space (metres). Three indices per
// triangle, wound clockwise seen from the front like every TriangleMesh. Per vertex: normals
// (unit length) and uvs as many as positions, uv (0, 0) at the image's top-left corner (uvs
// may be empty when the material maps its texture in world space); colours empty or as many
// as positions, sRGB multipliers of the material's colour (white when absent).
//
// A mesh is built once, then shared read-only as std::shared_ptr<const Mesh>; the renderer
// uploads it on first use and keeps the copy for as long as the mesh lives.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Vector4> colours;
  std::vector<uint32_t> indices;
  Bounds bounds;  // of positions; builders keep it current, RecalculateBounds after edits

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted mean of its triangles' faces.
  void RecalculateNormals();
  // Paints every vertex one colour.
  void SetColour(Vector4 colour) { colours.assign(positions.size(), colour); }
};

using SharedMesh = std::shared_ptr<const Mesh>;

}  // namespace engine
