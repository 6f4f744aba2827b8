#pragma once

#include <filesystem>
#include <string>

namespace content {

// Where the game's files are: maps and data in the source tree's content folder, navigation
// meshes and the maps' drawn surfaces where the build baked them.
std::filesystem::path MapFile(const std::string& mapName);
std::filesystem::path NavMeshFile(const std::string& mapName);
std::filesystem::path SurfacesFile(const std::string& mapName);

}  // namespace content
