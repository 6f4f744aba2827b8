#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/TriangleMesh.h"
#include "engine/math/Vector.h"

namespace engine {

// Floors the bake leaves off the mesh, though an agent could stand on them (deep water): those
// inside a convex outline whose height is from bottom to top.
struct NavMeshExclusion {
  std::vector<Vector2> footprint;  // metres, x and z of the outline's corners in order
  float bottom = 0.0f;             // metres
  float top = 0.0f;                // metres
};

// How a navmesh is baked: the agent it is made for and the voxel grid the geometry is sampled
// into. Every walkable surface is eroded by agentRadius, so a doorway must be wider than
// 2 × agentRadius (rounded up to whole cells) to stay open.
struct NavMeshBakeSettings {
  float agentRadius = 0.4f;           // metres
  float agentHeight = 1.8f;           // metres: lower overhangs block the way
  float agentMaxClimb = 0.45f;        // metres: steps up to this height are walked
  float agentMaxSlope = 45.0f;        // degrees: steeper triangles are not walkable
  float cellSize = 0.25f;             // metres, horizontal voxel size
  float cellHeight = 0.2f;            // metres, vertical voxel size
  float regionMinArea = 2.0f;         // square metres: smaller separate patches are dropped
  float regionMergeArea = 20.0f;      // square metres: smaller regions join a neighbour
  float edgeMaxLength = 12.0f;        // metres: longer polygon border edges are split
  float edgeMaxError = 0.3f;          // metres a simplified border may stray from the voxels
  float detailSampleDistance = 1.5f;  // metres between height samples inside polygons
  float detailSampleMaxError = 0.2f;  // metres the detail surface may stray from the voxels
  std::vector<NavMeshExclusion> exclusions;
};

// An owned, baked navigation mesh (one Detour tile), ready to give to NavMesh::SetData or to
// write to a file. Baking happens offline or at scene load; loading a file is cheap.
class NavMeshData {
 public:
  NavMeshData() = default;
  NavMeshData(NavMeshData&&) noexcept = default;
  NavMeshData& operator=(NavMeshData&&) noexcept = default;
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Geometry follows TriangleMesh's winding: a triangle faces where it is wound clockwise from,
  // and only upward-facing triangles (within agentMaxSlope) can be walked on.
  static Result<NavMeshData> Bake(const TriangleMesh& geometry,
                                  const NavMeshBakeSettings& settings);

  // A small header (magic, format version, payload size, checksum), then Detour's tile data.
  Result<bool> Save(const std::filesystem::path& path) const;
  // Rejects files that are not navmeshes, of another format version, truncated or damaged.
  static Result<NavMeshData> Load(const std::filesystem::path& path);

  bool empty() const { return bytes_.empty(); }
  size_t byteSize() const { return bytes_.size(); }
  int PolygonCount() const;

 private:
  friend class NavMesh;
  explicit NavMeshData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::vector<uint8_t> bytes_;
};

}  // namespace engine
