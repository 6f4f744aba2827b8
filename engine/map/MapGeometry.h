#pragma once

#include <optional>

#include "engine/map/MapData.h"
#include "engine/math/TriangleMesh.h"

namespace engine {

// Sides of the prism that stands in for a cylinder.
inline constexpr int kCylinderSides = 16;

// The solid's closed surface in world space (metres): placed at its position, turned by its
// yaw, wound like every TriangleMesh (clockwise seen from outside). Faces share their corners,
// as colliders and the navmesh baker want.
TriangleMesh BuildSolidMesh(const MapSolid& solid);

// The water's surface: its top face in world space, facing up, its four corners in order round
// the outline (what the navmesh baker takes for the water's footprint).
TriangleMesh BuildWaterSurface(const MapWater& water);

// Every colliding solid in one mesh: what static colliders and the navmesh baker are made from.
TriangleMesh BuildCollisionGeometry(const MapData& map);

// Sunlight falls downward, so a solid can only shadow what lies lower than its top. The floor
// (the solids with the lowest tops, when nothing else reaches below them) shadows nothing,
// while in the shadow map it would cover every texel. FloorTop is the height of the floor's
// top, none when something reaches below it; IsFloor whether a solid is part of it.
std::optional<float> FloorTop(const MapData& map);
bool IsFloor(const MapSolid& solid, std::optional<float> floorTop);

}  // namespace engine
