#pragma once

#include "engine/map/MapData.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

// Water deeper than this is left off a map's navmesh: agents wade into the shallows but never
// walk the floor of a pool. There is nothing to walk on at the surface, which has no collider.
inline constexpr float kMaxWadeDepth = 0.5f;  // metres

// How a map's navmesh is baked: the default agent and grid, with its deep water left out.
NavMeshBakeSettings MapBakeSettings(const MapData& map);

}  // namespace engine
