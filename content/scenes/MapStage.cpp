#include "content/scenes/MapStage.h"

#include "content/ContentPaths.h"
#include "engine/core/World.h"
#include "engine/map/MapLoader.h"
#include "engine/map/MapScene.h"
#include "engine/map/MapView.h"
#include "engine/nav/NavMesh.h"

namespace content {

std::optional<engine::MapData> BuildMapStage(engine::World& world, const std::string& mapName) {
  auto map = engine::LoadMap(MapFile(mapName));
  if (!map) {
    return std::nullopt;
  }
  engine::ApplyMapEnvironment(world, map.Value());
  engine::BuildMapView(world, map.Value());
  engine::BuildMapColliders(world, map.Value());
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
