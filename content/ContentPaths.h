#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace content {

// The kinds of file the game reads. A build run from its tree reads maps, data and sounds from
// the source tree's content folder and the navigation meshes and drawn surfaces from where the
// build baked them; an installed copy keeps them all beside its executable, in
// ../share/skirmish/<kind> (data, maps, sounds, navmesh, surfaces), so it runs from any folder.
enum class ContentKind { Data, Maps, Sounds, NavMeshes, Surfaces };

std::filesystem::path ContentFolder(ContentKind kind);

// The installed copy's content root (…/share/skirmish), or empty when the program runs from its
// build tree.
const std::filesystem::path& InstalledContentRoot();

std::filesystem::path DataFile(std::string_view fileName);
std::filesystem::path MapFile(const std::string& mapName);
std::filesystem::path NavMeshFile(const std::string& mapName);
std::filesystem::path SurfacesFile(const std::string& mapName);

}  // namespace content
