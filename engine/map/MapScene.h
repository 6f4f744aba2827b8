#pragma once

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/map/MapData.h"

namespace engine {

// Makes a "Map" node holding one static collider per colliding solid, each on a child node of
// its own that stands at the solid's position, turned by its yaw and on its layer: box colliders
// for boxes, mesh colliders for ramps and cylinders. Solids that do not collide get nothing.
Node& BuildMapColliders(World& world, const MapData& map);

}  // namespace engine
