#pragma once

// Inside engine/nav only: the Recast build behind NavMeshData::Bake.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <Recast.h>

#include "engine/core/Result.h"
#include "engine/math/TriangleMesh.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/internal/DetourOwnership.h"

namespace engine {

// Turns level geometry into one Detour tile in Recast's steps: rasterise the triangles into
// voxels, keep the spans an agent can stand on, split them into regions, trace the regions'
// contours, build convex polygons with a height detail mesh, and pack the result for Detour.
class NavMeshBaker {
 public:
  NavMeshBaker(const TriangleMesh& geometry, const NavMeshBakeSettings& settings);

  // Detour's tile data, or why there is none.
  Result<std::vector<uint8_t>> Run();

 private:
  // Keeps Recast's error lines, so a failed step can say why.
  class BuildContext : public rcContext {
   public:
    std::string lastError;

   protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override;
  };

  bool SizeGrid();
  bool Rasterize();
  bool KeepWalkableSpans();
  void LeaveOutExclusions();
  bool BuildRegions();
  bool BuildPolygons();
  Result<std::vector<uint8_t>> PackForDetour();
  Result<std::vector<uint8_t>> StepFailed(const std::string& step) const;

  const TriangleMesh& geometry_;
  const NavMeshBakeSettings& settings_;
  rcConfig config_{};
  BuildContext context_;
  std::unique_ptr<rcHeightfield, FreeWith<&rcFreeHeightField>> solid_;
  std::unique_ptr<rcCompactHeightfield, FreeWith<&rcFreeCompactHeightfield>> compact_;
  std::unique_ptr<rcContourSet, FreeWith<&rcFreeContourSet>> contours_;
  std::unique_ptr<rcPolyMesh, FreeWith<&rcFreePolyMesh>> polygons_;
  std::unique_ptr<rcPolyMeshDetail, FreeWith<&rcFreePolyMeshDetail>> detail_;
};

}  // namespace engine
