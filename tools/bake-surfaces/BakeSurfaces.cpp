// bake-surfaces MAP.json OUT.surfaces: bakes the map's drawn surfaces with their ambient
// occlusion in the vertex colours (rays against the map's solids), so a scene load only reads
// them.

#include <chrono>
#include <filesystem>
#include <string>

#include "ReplaceFile.h"
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapSurfaces.h"

int main(int argc, char** argv) {
  CLI::App cli{"Bakes a map's surfaces with their ambient occlusion."};
  std::string mapFile;
  std::string outFile;
  cli.add_option("map", mapFile, "map file (JSON)")->required();
  cli.add_option("out", outFile, "surfaces file to write")->required();
  CLI11_PARSE(cli, argc, argv);

  // The loader and Save each log their own failure.
  const engine::Result<engine::MapData> map = engine::LoadMap(mapFile);
  if (!map) {
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const engine::MapSurfaces surfaces = engine::BakeMapSurfaces(map.Value());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (!tools::SaveReplacing(outFile, [&](const std::filesystem::path& partial) {
        return static_cast<bool>(engine::SaveMapSurfaces(surfaces, partial));
      })) {
    return 1;
  }
  size_t vertices = 0, triangles = 0;
  for (const engine::MapSurfaceGroup& group : surfaces.groups) {
    vertices += group.mesh.VertexCount();
    triangles += group.mesh.TriangleCount();
  }
  engine::Log::Info("{}: {} groups, {} vertices, {} triangles in {:.2f} s", outFile,
                    surfaces.groups.size(), vertices, triangles, seconds);
  return 0;
}
