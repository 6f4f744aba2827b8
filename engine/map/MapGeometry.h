#pragma once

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

}  // namespace engine
