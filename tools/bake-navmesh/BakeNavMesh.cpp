// bake-navmesh MAP.json OUT.navmesh: bakes the navigation mesh of a map's colliding solids, with
// the default bake settings the game's agents are tuned for and the map's deep water left out,
// so a scene load never bakes.

#include <filesystem>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/map/MapGeometry.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapNavigation.h"
#include "engine/nav/NavMeshData.h"

namespace {

namespace fs = std::filesystem;

// Writes beside the target and renames, so an interrupted bake never leaves a half-written
// file that a build would take for up to date.
bool SaveReplacing(const engine::NavMeshData& navMesh, const fs::path& out) {
  std::error_code error;
  if (out.has_parent_path()) {
    fs::create_directories(out.parent_path(), error);
  }
  const fs::path partial = out.string() + ".partial";
  if (!navMesh.Save(partial)) {
    fs::remove(partial, error);
    return false;
  }
  fs::rename(partial, out, error);
  if (error) {
    engine::Log::Error("{}: {}", out.string(), error.message());
    fs::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace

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
  if (!navMesh || !SaveReplacing(navMesh.Value(), outFile)) {
    return 1;
  }
  engine::Log::Info("{}: {} polygons, {} bytes", outFile, navMesh.Value().PolygonCount(),
                    navMesh.Value().byteSize());
  return 0;
}
