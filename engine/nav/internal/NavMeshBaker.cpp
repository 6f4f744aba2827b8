#include "engine/nav/internal/NavMeshBaker.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// Detour's area of every baked polygon; its flag bit is what area masks select.
constexpr unsigned char kWalkableAreaId = 0;
// How far above a whole number of cells the voxel grid starts, in cells.
constexpr float kGridLift = 0.01f;

}  // namespace

void NavMeshBaker::BuildContext::doLog(const rcLogCategory category, const char* message,
                                       const int length) {
  if (category == RC_LOG_ERROR) {
    lastError.assign(message, static_cast<size_t>(length));
  }
}

NavMeshBaker::NavMeshBaker(const TriangleMesh& geometry, const NavMeshBakeSettings& settings)
    : geometry_(geometry), settings_(settings) {
  assert(settings.cellSize > 0.0f && settings.cellHeight > 0.0f &&
         "NavMeshBakeSettings: cellSize and cellHeight must be positive");
  assert(settings.agentHeight > 0.0f && settings.agentRadius >= 0.0f &&
         settings.agentMaxClimb >= 0.0f && "NavMeshBakeSettings: agent sizes must not be negative");

  // Recast counts in voxels: heights in cells of cellHeight, widths and areas in cells of
  // cellSize. The agent's size rounds so that it always fits: up for height and radius, down
  // for the step it can climb.
  const float cell = settings.cellSize;
  config_.cs = cell;
  config_.ch = settings.cellHeight;
  config_.walkableSlopeAngle = settings.agentMaxSlope;
  config_.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config_.ch));
  config_.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config_.ch));
  config_.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cell));
  config_.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cell);
  config_.maxSimplificationError = settings.edgeMaxError / cell;
  config_.minRegionArea = static_cast<int>(settings.regionMinArea / (cell * cell));
  config_.mergeRegionArea = static_cast<int>(settings.regionMergeArea / (cell * cell));
  config_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Below about a cell, detail samples would only repeat the voxels: use polygon corners only.
  config_.detailSampleDist =
      settings.detailSampleDistance < 0.9f * cell ? 0.0f : settings.detailSampleDistance;
  config_.detailSampleMaxError = settings.detailSampleMaxError;
}

Result<std::vector<uint8_t>> NavMeshBaker::Run() {
  if (geometry_.vertices.empty() || geometry_.TriangleCount() == 0) {
    return Result<std::vector<uint8_t>>::Failure("navmesh bake: the geometry has no triangles");
  }
  for (uint32_t index : geometry_.indices) {
    if (index >= geometry_.vertices.size()) {
      return Result<std::vector<uint8_t>>::Failure("navmesh bake: a triangle refers to vertex " +
                                                   std::to_string(index) + " of " +
                                                   std::to_string(geometry_.vertices.size()));
    }
  }
  if (!SizeGrid()) {
    return Result<std::vector<uint8_t>>::Failure(
        "navmesh bake: the geometry has no surface an agent can stand on (it covers no ground)");
  }
  if (!Rasterize()) {
    return StepFailed("rasterising the geometry");
  }
  if (!KeepWalkableSpans()) {
    return StepFailed("finding walkable surfaces");
  }
  if (!BuildRegions()) {
    return StepFailed("building regions");
  }
  if (!BuildPolygons()) {
    return StepFailed("building polygons");
  }
  if (polygons_->npolys == 0) {
    return Result<std::vector<uint8_t>>::Failure(
        "navmesh bake: the geometry has no surface an agent can stand on");
  }
  return PackForDetour();
}

bool NavMeshBaker::SizeGrid() {
  rcCalcBounds(&geometry_.vertices.front().x, static_cast<int>(geometry_.vertices.size()),
               config_.bmin, config_.bmax);
  // Recast rounds the top of every span up to a whole cell, so a floor can lie up to a cell
  // below its mesh. Starting the grid just above a whole number of cells keeps floors at
  // multiples of cellHeight (the usual case) on their mesh, and the lowest geometry inside it.
  const float cellHeight = config_.ch;
  config_.bmin[1] =
      (std::floor(config_.bmin[1] / cellHeight) - 1.0f) * cellHeight + kGridLift * cellHeight;
  rcCalcGridSize(config_.bmin, config_.bmax, config_.cs, &config_.width, &config_.height);
  return config_.width > 0 && config_.height > 0;
}

bool NavMeshBaker::Rasterize() {
  const auto* vertices = &geometry_.vertices.front().x;
  const int vertexCount = static_cast<int>(geometry_.vertices.size());
  const int triangleCount = static_cast<int>(geometry_.TriangleCount());
  const std::vector<int> triangles(geometry_.indices.begin(), geometry_.indices.end());

  solid_.reset(rcAllocHeightfield());
  if (!solid_ || !rcCreateHeightfield(&context_, *solid_, config_.width, config_.height,
                                      config_.bmin, config_.bmax, config_.cs, config_.ch)) {
    return false;
  }

  // Mark the triangles gentle enough to walk on, then voxelise everything: walls and ceilings
  // become solid spans, floors walkable ones.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context_, config_.walkableSlopeAngle, vertices, vertexCount,
                          triangles.data(), triangleCount, areas.data());
  return rcRasterizeTriangles(&context_, vertices, vertexCount, triangles.data(), areas.data(),
                              triangleCount, *solid_, config_.walkableClimb);
}

bool NavMeshBaker::KeepWalkableSpans() {
  // Let agents step onto low kerbs, but not off ledges or under overhangs they do not fit below.
  rcFilterLowHangingWalkableObstacles(&context_, config_.walkableClimb, *solid_);
  rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, *solid_);
  rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, *solid_);

  compact_.reset(rcAllocCompactHeightfield());
  if (!compact_ || !rcBuildCompactHeightfield(&context_, config_.walkableHeight,
                                              config_.walkableClimb, *solid_, *compact_)) {
    return false;
  }
  solid_.reset();
  LeaveOutExclusions();

  // Keep the agent's radius away from walls, edges and left-out floors, so its centre may go
  // anywhere on the mesh.
  return rcErodeWalkableArea(&context_, config_.walkableRadius, *compact_);
}

void NavMeshBaker::LeaveOutExclusions() {
  std::vector<float> outline;
  for (const NavMeshExclusion& exclusion : settings_.exclusions) {
    if (exclusion.footprint.size() < 3) {
      continue;
    }
    outline.clear();
    for (const Vector2& corner : exclusion.footprint) {
      outline.insert(outline.end(), {corner.x, 0.0f, corner.y});
    }
    rcMarkConvexPolyArea(&context_, outline.data(), static_cast<int>(exclusion.footprint.size()),
                         exclusion.bottom, exclusion.top, RC_NULL_AREA, *compact_);
  }
}

bool NavMeshBaker::BuildRegions() {
  // Watershed partitioning: the slowest of Recast's choices, and the one that gives the fewest,
  // best-shaped polygons for paths across open ground.
  return rcBuildDistanceField(&context_, *compact_) &&
         rcBuildRegions(&context_, *compact_, 0, config_.minRegionArea, config_.mergeRegionArea);
}

bool NavMeshBaker::BuildPolygons() {
  contours_.reset(rcAllocContourSet());
  if (!contours_ || !rcBuildContours(&context_, *compact_, config_.maxSimplificationError,
                                     config_.maxEdgeLen, *contours_)) {
    return false;
  }
  polygons_.reset(rcAllocPolyMesh());
  if (!polygons_ || !rcBuildPolyMesh(&context_, *contours_, config_.maxVertsPerPoly, *polygons_)) {
    return false;
  }
  detail_.reset(rcAllocPolyMeshDetail());
  return detail_ &&
         rcBuildPolyMeshDetail(&context_, *polygons_, *compact_, config_.detailSampleDist,
                               config_.detailSampleMaxError, *detail_);
}

Result<std::vector<uint8_t>> NavMeshBaker::PackForDetour() {
  // Every polygon Recast keeps is walkable ground: give it the walkable area and its mask bit.
  for (int i = 0; i < polygons_->npolys; ++i) {
    polygons_->areas[i] = kWalkableAreaId;
    polygons_->flags[i] = static_cast<unsigned short>(kWalkableArea);
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = polygons_->verts;
  params.vertCount = polygons_->nverts;
  params.polys = polygons_->polys;
  params.polyAreas = polygons_->areas;
  params.polyFlags = polygons_->flags;
  params.polyCount = polygons_->npolys;
  params.nvp = polygons_->nvp;
  params.detailMeshes = detail_->meshes;
  params.detailVerts = detail_->verts;
  params.detailVertsCount = detail_->nverts;
  params.detailTris = detail_->tris;
  params.detailTriCount = detail_->ntris;
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  rcVcopy(params.bmin, polygons_->bmin);
  rcVcopy(params.bmax, polygons_->bmax);
  params.cs = config_.cs;
  params.ch = config_.ch;
  params.buildBvTree = true;

  unsigned char* tile = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tile, &tileSize)) {
    return Result<std::vector<uint8_t>>::Failure(
        "navmesh bake: Detour could not pack the polygons (more than 65535 vertices?)");
  }
  std::vector<uint8_t> bytes(tile, tile + tileSize);
  dtFree(tile);
  return bytes;
}

Result<std::vector<uint8_t>> NavMeshBaker::StepFailed(const std::string& step) const {
  std::string message = "navmesh bake: failed " + step;
  if (!context_.lastError.empty()) {
    message += ": " + context_.lastError;
  }
  return Result<std::vector<uint8_t>>::Failure(message);
}

}  // namespace engine
