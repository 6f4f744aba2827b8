#include "content/scenes/MapStage.h"

#include <string>

#include "content/ContentPaths.h"
#include "engine/core/World.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapScene.h"
#include "engine/map/MapSurfaces.h"
#include "engine/map/MapView.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "kit/player/WaterZone.h"

namespace content {
namespace {

// A map's files read ahead of its build by PrepareMapStage, failures included (already logged).
struct PreparedMap {
  std::string name;
  std::optional<engine::MapData> map;
  std::optional<engine::MapSurfaces> surfaces;
  std::optional<engine::NavMeshData> navMesh;
};

std::optional<PreparedMap>& Prepared() {
  static std::optional<PreparedMap> prepared;
  return prepared;
}

// The map's files: those read ahead for this name if any (taken once), else read now.
PreparedMap TakeOrRead(const std::string& mapName) {
  std::optional<PreparedMap>& prepared = Prepared();
  if (prepared && prepared->name == mapName) {
    PreparedMap taken = std::move(*prepared);
    prepared.reset();
    return taken;
  }
  PreparedMap read{mapName, std::nullopt, std::nullopt, std::nullopt};
  auto map = engine::LoadMap(MapFile(mapName));
  if (!map) {
    return read;
  }
  read.map = std::move(map.Value());
  // Without its baked surfaces (logged by the loader) the map is drawn plain.
  if (auto surfaces = engine::LoadMapSurfaces(SurfacesFile(mapName), *read.map)) {
    read.surfaces = std::move(surfaces.Value());
  }
  // A missing navmesh is logged by the loader; the scene still stands, nobody walks.
  if (auto navMesh = engine::NavMeshData::Load(NavMeshFile(mapName))) {
    read.navMesh = std::move(navMesh.Value());
  }
  return read;
}

// The water the player wades and swims in, one zone per body of water under a "Water" node;
// the map view draws the surfaces.
void AddWaterZones(engine::World& world, const engine::MapData& map) {
  if (map.water.empty()) {
    return;
  }
  engine::Node& root = world.CreateNode("Water");
  for (size_t index = 0; index < map.water.size(); ++index) {
    const engine::MapWater& water = map.water[index];
    engine::Node& node = world.CreateNode("Water " + std::to_string(index), &root);
    node.transform().SetPositionAndRotation(water.position,
                                            engine::AngleAxis(water.yaw, engine::kVectorUp));
    auto& zone = node.AddComponent<kit::WaterZone>();
    zone.size = water.size;
    zone.colour = water.colour;
    zone.visibility = water.visibility;
  }
}

}  // namespace

void PrepareMapStage(const std::string& mapName) {
  Prepared().reset();
  Prepared() = TakeOrRead(mapName);
}

std::optional<engine::MapData> BuildMapStage(engine::World& world, const std::string& mapName) {
  PreparedMap files = TakeOrRead(mapName);
  if (!files.map) {
    return std::nullopt;
  }
  const engine::MapData& map = *files.map;
  engine::ApplyMapEnvironment(world, map);
  engine::BuildMapView(world, map, files.surfaces ? &*files.surfaces : nullptr);
  engine::BuildMapColliders(world, map);
  AddWaterZones(world, map);
  if (files.navMesh) {
    engine::NavMesh::Of(world).SetData(std::move(*files.navMesh));
  }
  return std::move(files.map);
}

const std::vector<engine::MapPoint>& PointSet(const engine::MapData& map, const std::string& name) {
  static const std::vector<engine::MapPoint> kNone;
  auto found = map.pointSets.find(name);
  return found == map.pointSets.end() ? kNone : found->second;
}

}  // namespace content
