/*
 * Turns a kind of content, or a file or map name, into the path to read it from. The first request
 * looks for an installed content root beside the program and keeps the answer for the whole run;
 * after that every path starts either there or in the folders compiled in from the build. The
 * choice is made once for all kinds, so the two sources never mix. Nothing here checks that the
 * file asked for exists.
 */
#include "content/ContentPaths.h"

#include <system_error>

#include "engine/platform/ExecutableFolder.h"

namespace content {
namespace {

// Folder names under an installed copy's content root; the install rules use the same names.
std::string_view InstalledName(ContentKind kind) {
  switch (kind) {
    case ContentKind::Data:
      return "data";
    case ContentKind::Maps:
      return "maps";
    case ContentKind::Sounds:
      return "sounds";
    case ContentKind::NavMeshes:
      return "navmesh";
    case ContentKind::Surfaces:
      return "surfaces";
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new kind is left out.
  return "data";
}

std::filesystem::path BuildTreeFolder(ContentKind kind) {
  switch (kind) {
    case ContentKind::Data:
      return SKIRMISH_DATA_DIR;
    case ContentKind::Maps:
      return SKIRMISH_MAPS_DIR;
    case ContentKind::Sounds:
      return SKIRMISH_SOUNDS_DIR;
    case ContentKind::NavMeshes:
      return SKIRMISH_NAVMESH_DIR;
    case ContentKind::Surfaces:
      return SKIRMISH_SURFACES_DIR;
  }
  return SKIRMISH_DATA_DIR;
}

std::filesystem::path FindInstalledRoot() {
  auto programFolder = engine::ExecutableFolder();
  if (!programFolder) {
    return {};
  }
  // A program in /opt/game/bin gives /opt/game/share/skirmish.
  std::filesystem::path root = programFolder->parent_path() / "share" / "skirmish";
  std::error_code error;
  // The data folder alone decides. With the error code, a failed check does not throw but counts
  // as not installed.
  return std::filesystem::is_directory(root / InstalledName(ContentKind::Data), error)
             ? root
             : std::filesystem::path{};
}

}  // namespace

const std::filesystem::path& InstalledContentRoot() {
  static const std::filesystem::path root = FindInstalledRoot();
  return root;
}

std::filesystem::path ContentFolder(ContentKind kind) {
  const std::filesystem::path& installed = InstalledContentRoot();
  return installed.empty() ? BuildTreeFolder(kind) : installed / InstalledName(kind);
}

std::filesystem::path DataFile(std::string_view fileName) {
  return ContentFolder(ContentKind::Data) / fileName;
}

// The ending is appended, not swapped in, so a dot in a map's name survives: "yard.v2" gives
// "yard.v2.json".
std::filesystem::path MapFile(const std::string& mapName) {
  return ContentFolder(ContentKind::Maps) / (mapName + ".json");
}

std::filesystem::path NavMeshFile(const std::string& mapName) {
  return ContentFolder(ContentKind::NavMeshes) / (mapName + ".navmesh");
}

std::filesystem::path SurfacesFile(const std::string& mapName) {
  return ContentFolder(ContentKind::Surfaces) / (mapName + ".surfaces");
}

}  // namespace content
