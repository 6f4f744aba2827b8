#pragma once

// Inside engine/nav only: the Detour crowd behind NavAgent.

#include <DetourCrowd.h>

#include "engine/math/Vector.h"
#include "engine/nav/internal/DetourOwnership.h"

namespace engine {

// A point on the mesh and the polygon it lies on.
struct NavMeshPoint {
  dtPolyRef polygon = 0;
  Vector3 position = kVectorZero;
};

// The crowd that steers every agent on the mesh, with the steering settings they all share:
// corner anticipation, path shortcuts, separation and obstacle avoidance.
class NavCrowd {
 public:
  static constexpr int kMaxAgents = 128;

  // Starts an empty crowd on mesh; false if Detour could not allocate it.
  bool Init(dtNavMesh& mesh);
  void Clear() { crowd_.reset(); }

  // The crowd index of a new agent standing at spot, or -1 when the crowd is full.
  int Add(const NavMeshPoint& spot, const dtCrowdAgentParams& params);
  void Remove(int index);
  bool RequestMove(int index, const NavMeshPoint& target);
  void ResetMove(int index);
  // Hands the agent new settings when they differ from its current ones.
  void Configure(int index, const dtCrowdAgentParams& params);
  const dtCrowdAgent& Agent(int index) const;
  void Update(float deltaTime);

  // The settings of an agent of this crowd (metres, metres per second, metres per second²);
  // avoidOthers turns on Detour's obstacle avoidance.
  static dtCrowdAgentParams Params(float radius, float height, float maxSpeed,
                                   float maxAcceleration, bool avoidOthers);

 private:
  DetourCrowdPtr crowd_;
};

}  // namespace engine
