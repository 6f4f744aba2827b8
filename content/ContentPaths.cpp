#include "content/ContentPaths.h"

namespace content {

std::filesystem::path MapFile(const std::string& mapName) {
  return std::filesystem::path(SKIRMISH_MAPS_DIR) / (mapName + ".json");
}

std::filesystem::path NavMeshFile(const std::string& mapName) {
  return std::filesystem::path(SKIRMISH_NAVMESH_DIR) / (mapName + ".navmesh");
}

std::filesystem::path SurfacesFile(const std::string& mapName) {
  return std::filesystem::path(SKIRMISH_SURFACES_DIR) / (mapName + ".surfaces");
}

}  // namespace content
