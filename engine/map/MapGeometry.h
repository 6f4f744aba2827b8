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

// Every colliding solid in one mesh: what static colliders and the navmesh baker are made from.
TriangleMesh BuildCollisionGeometry(const MapData& map);

}  // namespace engine
