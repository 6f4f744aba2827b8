// bake-navmesh MAP.json OUT.navmesh: bakes the navigation mesh of a map's colliding solids, with
// the default bake settings the game's agents are tuned for and the map's deep water left out,
// so a scene load never bakes.

#include <filesystem>
#include <string>

#include "ReplaceFile.h"
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/map/MapGeometry.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapNavigation.h"
#include "engine/nav/NavMeshData.h"

int main(int argc, char** argv) {
  CLI::App cli{"Bakes the navigation mesh of a map's colliding solids."};
  std::string mapFile;
  std::string outFile;
  cli.add_option("map", mapFile, "map file (JSON)")->required();
  cli.add_option("out", outFile, "navmesh file to write")->required();
  CLI11_PARSE(cli, argc, argv);

  // The loader, the baker and Save each log their own failure.
  const engine::Result<engine::MapData> map = engine::LoadMap(mapFile);
  if (!map) {
    return 1;
  }
  const engine::Result<engine::NavMeshData> navMesh = engine::NavMeshData::Bake(
      engine::BuildCollisionGeometry(map.Value()), engine::MapBakeSettings(map.Value()));
  if (!navMesh || !tools::SaveReplacing(outFile, [&](const std::filesystem::path& partial) {
        return static_cast<bool>(navMesh.Value().Save(partial));
      })) {
    return 1;
  }
  engine::Log::Info("{}: {} polygons, {} bytes", outFile, navMesh.Value().PolygonCount(),
                    navMesh.Value().byteSize());
  return 0;
}
