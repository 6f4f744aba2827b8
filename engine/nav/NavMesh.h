#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

class NavAgent;
class World;

// Area masks select polygons by area: bit n stands for area n. Every baked polygon is walkable.
inline constexpr int kWalkableArea = 1;
inline constexpr int kAllAreas = -1;

struct NavMeshHit {
  Vector3 position;  // on the mesh surface
  float distance;    // metres from the sampled point
};

// The world's navigation mesh and the crowd of agents that walk it. One per world, made on
// first use; the crowd moves once per frame in the navigation phase, on scaled time.
class NavMesh {
 public:
  static NavMesh& Of(World& world);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the active mesh; empty data clears it. Agents already enabled are placed afresh
  // on the new mesh where they stand (their paths are dropped), so a scene may enable its agents
  // before its mesh arrives. Data Detour rejects leaves no mesh, with a log line.
  void SetData(NavMeshData data);
  bool HasData() const;

  // The nearest point of the mesh within maxDistance (metres, straight-line) of point, on
  // polygons whose area is in areaMask.
  std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance, int areaMask) const;

  // The corners of the shortest path, from and to included, each end snapped onto the mesh
  // (within 2 m sideways and 1 m up or down). False, with corners empty, when either end is off
  // the mesh or the path cannot reach to.
  bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

 private:
  friend class NavAgent;
  struct Impl;

  explicit NavMesh(World& world);
  void StepAgents();

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
