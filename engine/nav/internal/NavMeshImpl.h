#pragma once

// Inside engine/nav only: the Detour objects behind NavMesh. Detour's headers are private to
// engine_nav, so code outside this folder cannot include this file.

#include <cstdint>
#include <optional>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/DetourOwnership.h"
#include "engine/nav/internal/NavCrowd.h"

namespace engine {

// How far from a point the mesh is searched when an agent is placed on it (and when a path is
// calculated), and when it is given a destination (a target may be a jumping player).
inline constexpr Vector3 kPlacementHalfExtents{2.0f, 1.0f, 2.0f};
inline constexpr Vector3 kDestinationHalfExtents{2.0f, 2.0f, 2.0f};

struct NavMesh::Impl {
  explicit Impl(World& owner) : world(owner) {}

  // The point nearest to point (straight-line) on the polygons of filter that touch the box
  // point ± halfExtents.
  std::optional<NavMeshPoint> Nearest(Vector3 point, Vector3 halfExtents,
                                      const dtQueryFilter& filter) const;
  // Whether a walk can lead from one polygon to the other.
  bool Connected(dtPolyRef from, dtPolyRef to) const;

  World& world;
  PhaseHookId hook = 0;
  NavMeshData data;  // Detour's mesh lives in these bytes and writes its links into them
  DetourMeshPtr mesh;
  DetourQueryPtr query;
  dtQueryFilter walkable;          // every polygon
  std::vector<uint32_t> islandOf;  // by polygon index: linked polygons share an island
  NavCrowd crowd;
  std::vector<Handle<NavAgent>> agents;  // enabled agents, on the mesh or not
};

}  // namespace engine
