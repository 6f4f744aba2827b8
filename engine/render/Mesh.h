#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// The most bones one mesh's vertices may name: the size of the renderer's bone palette.
inline constexpr int kMaxMeshBones = 32;

// Indexed triangles ready to draw, in the owner's local space (metres). Three indices per
// triangle, wound clockwise seen from the front like every TriangleMesh. Per vertex: normals
// (unit length) and uvs as many as positions, uv (0, 0) at the image's top-left corner (uvs
// may be empty when the material maps its texture in world space); colours empty or as many
// as positions, sRGB multipliers of the material's colour (white when absent).
//
// A mesh of rigid parts that move apart (a soldier's limbs) can be drawn whole in one call:
// `bones` then gives, per vertex, the bone (an index into the renderer's bones) whose
// placement carries it, and each vertex's position and normal are in its bone's own space.
//
// A mesh is built once, then shared read-only as std::shared_ptr<const Mesh>; the renderer
// uploads it on first use and keeps the copy for as long as the mesh lives.
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Vector4> colours;
  std::vector<uint32_t> indices;
  std::vector<uint8_t> bones;  // empty, or as many as positions, each below kMaxMeshBones
  Bounds bounds;  // of positions; builders keep it current, RecalculateBounds after edits
  // With bones: per bone, the bounds of its vertices in its own space (empty for a bone that
  // carries none), which culling places each frame; RecalculateBounds keeps it too.
  std::vector<Bounds> boneBounds;

  bool Skinned() const { return !bones.empty(); }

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
