#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class NavMesh;

// A character that walks the world's navigation mesh as one of its crowd. It joins the crowd
// when enabled, at the mesh point nearest to its node (within 2 m sideways and 1 m up or down),
// and leaves when disabled, so disabling and re-enabling places it afresh. While on the mesh it
// owns its node's position (move it with Warp) and, with updateRotation, turns the node toward
// where it is going.
//
// Fields are set by builders before the agent wakes; speed and acceleration written later take
// effect on the next navigation step, or at once through SetSpeed and SetAcceleration.
class NavAgent : public Component {
 public:
  float speed = 3.5f;             // metres per second
  float acceleration = 8.0f;      // metres per second²
  float angularSpeed = 120.0f;    // degrees per second
  float radius = 0.4f;            // metres, for steering round other agents
  float height = 1.8f;            // metres
  float stoppingDistance = 0.0f;  // metres short of the destination at which the agent arrives
  bool updateRotation = true;

  // Plans a path to the mesh point nearest to target (within 2 m) and walks it; a stopped agent
  // stays stopped until resumed. False, leaving any current path as it was, when the agent is
  // off the mesh, target is not near the mesh, or no path joins them (another island of the
  // mesh): an unreachable point is refused here rather than walked toward.
  bool SetDestination(Vector3 target);
  // The mesh point the agent is walking to (or last walked to).
  Vector3 destination() const { return destination_; }

  // Stopping brakes at the agent's acceleration and keeps the path; resuming walks on along it.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  // True from an accepted SetDestination until the agent arrives or its path is reset, also
  // while stopped and while the path is still being planned (pathPending).
  bool hasPath() const { return hasPath_; }
  bool pathPending() const;
  bool isOnNavMesh() const;
  // Metres along the path to the destination; 0 without a path.
  float remainingDistance() const;
  Vector3 velocity() const;  // metres per second

  void ResetPath();
  // Moves the agent (and its node) to the mesh point nearest to position, dropping its path.
  // False, leaving the agent where it was, when position is not near the mesh.
  bool Warp(Vector3 position);

  void SetSpeed(float metresPerSecond);
  void SetAcceleration(float metresPerSecondSquared);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  NavMesh* Mesh() const;
  // Joins the crowd at the mesh point nearest to position; false (off the mesh) if none.
  bool JoinCrowd(Vector3 position);
  void LeaveCrowd();
  // The navigation step, before and after the crowd moves.
  void PushSettings(NavMesh& mesh);
  void FollowCrowd(NavMesh& mesh, float deltaTime);
  void TurnToward(Vector3 velocity, float deltaTime);

  int crowdIndex_ = -1;  // -1 while off the mesh
  Vector3 destination_ = kVectorZero;
  bool hasPath_ = false;
  bool stopped_ = false;
};

}  // namespace engine
