#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/map/MapData.h"

namespace engine {
class World;
}

namespace content {

// Sets a scene on a map: loads content/maps/<name>.json, gives the renderer its sky, light and
// fog, builds its meshes, colliders and water zones and makes its baked navigation mesh the
// world's. No map (the loader has logged why) leaves the scene empty.
std::optional<engine::MapData> BuildMapStage(engine::World& world, const std::string& mapName);

// Reads the map's files (the map, its baked surfaces and navmesh) ahead of the next
// BuildMapStage of that map, which then takes them from memory: a staged load's first step.
void PrepareMapStage(const std::string& mapName);

// A named point set of the map; empty when the map has none of that name.
const std::vector<engine::MapPoint>& PointSet(const engine::MapData& map, const std::string& name);

}  // namespace content
