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

std::optional<engine::MapData> BuildMapStage(engine::World& world, const std::string& mapName) {
  auto map = engine::LoadMap(MapFile(mapName));
  if (!map) {
    return std::nullopt;
  }
  engine::ApplyMapEnvironment(world, map.Value());
  // Without its baked surfaces (logged by the loader) the map is drawn plain.
  const auto surfaces = engine::LoadMapSurfaces(SurfacesFile(mapName), map.Value());
  engine::BuildMapView(world, map.Value(), surfaces ? &surfaces.Value() : nullptr);
  engine::BuildMapColliders(world, map.Value());
  AddWaterZones(world, map.Value());
  // A missing navmesh is logged by the loader; the scene still stands, nobody walks.
  if (auto navMesh = engine::NavMeshData::Load(NavMeshFile(mapName))) {
    engine::NavMesh::Of(world).SetData(std::move(navMesh.Value()));
  }
  return std::move(map.Value());
}

const std::vector<engine::MapPoint>& PointSet(const engine::MapData& map, const std::string& name) {
  static const std::vector<engine::MapPoint> kNone;
  auto found = map.pointSets.find(name);
  return found == map.pointSets.end() ? kNone : found->second;
}

}  // namespace content
