#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/map/MapData.h"
#include "engine/render/Mesh.h"

namespace engine {

// The map's drawn surfaces as the build bakes them (tools/bake-surfaces), grouped as the map
// view draws them: each material's solids in one mesh, and its floor apart. Faces are cut finer
// where the light changes, near corners, walls and whatever stands on the floor, and each
// vertex's colour carries the ambient occlusion there (how much of the sky it sees, by rays
// against the map) times the material's large-scale tint; faces hidden inside other solids are
// left out. Colours are sRGB multipliers of the material's colour, as every mesh's are.
struct MapSurfaceGroup {
  std::string material;
  bool floor = false;
  Mesh mesh;
};

struct MapSurfaces {
  uint64_t stamp = 0;  // of the map it was baked from (SurfaceStamp)
  std::vector<MapSurfaceGroup> groups;
};

struct SurfaceBakeSettings {
  float maxCell = 4.0f;   // metres: the largest piece a face is cut into
  float minCell = 1.0f;   // metres: the smallest
  float nearCell = 4.0f;  // metres: the largest piece within reach of another solid
  int rays = 64;          // per vertex
  float reach = 2.5f;     // metres: occluders farther off shade nothing
  float refine = 0.12f;   // openness off what a piece's corners give it that cuts it again
  float strength = 1.0f;  // [0, 1]: how dark a fully enclosed corner goes
};

// What the bake depends on (the solids, the materials' names and textures, the settings), so
// that a map edited since its bake is not drawn with stale surfaces.
uint64_t SurfaceStamp(const MapData& map, const SurfaceBakeSettings& settings = {});

MapSurfaces BakeMapSurfaces(const MapData& map, const SurfaceBakeSettings& settings = {});

// Writes the baked surfaces; fails, with one log line, when the file cannot be written.
Result<bool> SaveMapSurfaces(const MapSurfaces& surfaces, const std::filesystem::path& path);

// Reads baked surfaces for `map`; fails, with one log line, for a missing or damaged file or
// one baked from another version of the map (then the view draws the plain solids).
Result<MapSurfaces> LoadMapSurfaces(const std::filesystem::path& path, const MapData& map);

}  // namespace engine
