#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavMeshImpl.h"

namespace engine {
namespace {

// Within this many metres of its destination an agent has arrived, stopping distance or not:
// Detour's crowd slows down over the last two radii and would only creep closer.
constexpr float kArrivalDistance = 0.1f;
// Within this many metres of the end of its path, in sight of it, an agent walks straight in.
constexpr float kFinalApproachDistance = 2.0f;
// Slower than this (metres per second) an agent has no heading to turn toward.
constexpr float kMinTurningSpeed = 0.1f;
constexpr int kMaxRemainingCorners = 256;

Vector3 ToVector(const float* xyz) {
  return {xyz[0], xyz[1], xyz[2]};
}

bool IsPlanning(const dtCrowdAgent& agent) {
  return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Whether the crowd's look-ahead corners reach the end of the agent's corridor.
bool EndInSight(const dtCrowdAgent& agent) {
  return agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

bool InFinalApproach(const dtCrowdAgent& agent) {
  if (agent.ncorners == 0) {
    return true;
  }
  const float* end = &agent.cornerVerts[3 * (agent.ncorners - 1)];
  return EndInSight(agent) &&
         std::hypot(end[0] - agent.npos[0], end[2] - agent.npos[2]) < kFinalApproachDistance;
}

// Metres from the agent along its corridor to the corridor's end. The crowd's look-ahead corners
// usually reach the end; only a longer path needs a fresh straight-path query.
float CorridorLength(const dtNavMeshQuery& query, const dtCrowdAgent& agent) {
  const dtPathCorridor& corridor = agent.corridor;
  if (corridor.getPathCount() == 0) {
    return 0.0f;
  }
  std::vector<float> storage;
  const float* corners = agent.cornerVerts;
  int cornerCount = agent.ncorners;
  if (!EndInSight(agent)) {
    storage.resize(3 * kMaxRemainingCorners);
    cornerCount = 0;
    query.findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                           corridor.getPathCount(), storage.data(), nullptr, nullptr, &cornerCount,
                           kMaxRemainingCorners);
    corners = storage.data();
  }
  Vector3 from = ToVector(agent.npos);
  float length = 0.0f;
  for (int i = 0; i < cornerCount; ++i) {
    const Vector3 corner = ToVector(&corners[3 * i]);
    length += Distance(from, corner);
    from = corner;
  }
  if (cornerCount == 0) {
    length = Distance(from, ToVector(corridor.getTarget()));
  }
  return length;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------------

void NavAgent::OnEnable() {
  NavMesh& mesh = NavMesh::Of(world());
  mesh.impl_->agents.emplace_back(this);
  hasPath_ = false;
  stopped_ = false;
  JoinCrowd(node().transform().position());
}

void NavAgent::OnDisable() {
  LeaveCrowd();
  hasPath_ = false;
  if (NavMesh* mesh = Mesh()) {
    std::erase_if(mesh->impl_->agents,
                  [this](const Handle<NavAgent>& agent) { return !agent || agent == this; });
  }
}

NavMesh* NavAgent::Mesh() const {
  return world().services().Find<NavMesh>();
}

bool NavAgent::JoinCrowd(Vector3 position) {
  NavMesh::Impl& nav = *Mesh()->impl_;
  const std::optional<NavMeshPoint> spot =
      nav.Nearest(position, kPlacementHalfExtents, nav.walkable);
  if (!spot) {
    return false;
  }
  crowdIndex_ = nav.crowd.Add(
      *spot, NavCrowd::Params(radius, height, stopped_ ? 0.0f : speed, acceleration, false));
  if (crowdIndex_ < 0) {
    Log::Error("navigation: the crowd is full ({} agents); '{}' stays off the navmesh",
               NavCrowd::kMaxAgents, node().name());
    return false;
  }
  node().transform().SetPosition(spot->position);
  destination_ = spot->position;
  return true;
}

void NavAgent::LeaveCrowd() {
  if (crowdIndex_ < 0) {
    return;
  }
  if (NavMesh* mesh = Mesh()) {
    mesh->impl_->crowd.Remove(crowdIndex_);
  }
  crowdIndex_ = -1;
}

// ---- Orders -----------------------------------------------------------------------------------

bool NavAgent::SetDestination(Vector3 target) {
  if (!isOnNavMesh()) {
    return false;
  }
  NavMesh::Impl& nav = *Mesh()->impl_;
  const std::optional<NavMeshPoint> goal =
      nav.Nearest(target, kDestinationHalfExtents, nav.walkable);
  if (!goal) {
    return false;
  }
  // Refuse what the crowd could only walk toward: Detour would follow a partial path to the
  // nearest reachable point and call it valid.
  const dtPolyRef standingOn = nav.crowd.Agent(crowdIndex_).corridor.getFirstPoly();
  if (!nav.Connected(standingOn, goal->polygon) || !nav.crowd.RequestMove(crowdIndex_, *goal)) {
    return false;
  }
  destination_ = goal->position;
  hasPath_ = true;
  return true;
}

void NavAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (NavMesh* mesh = Mesh()) {
    PushSettings(*mesh);
  }
}

void NavAgent::ResetPath() {
  if (isOnNavMesh()) {
    Mesh()->impl_->crowd.ResetMove(crowdIndex_);
  }
  hasPath_ = false;
}

bool NavAgent::Warp(Vector3 position) {
  NavMesh* mesh = Mesh();
  if (!IsActiveAndEnabled() || mesh == nullptr || !mesh->HasData()) {
    return false;
  }
  NavMesh::Impl& nav = *mesh->impl_;
  if (!nav.Nearest(position, kPlacementHalfExtents, nav.walkable)) {
    return false;
  }
  // Detour's crowd has no teleport: the agent leaves and joins again.
  LeaveCrowd();
  hasPath_ = false;
  return JoinCrowd(position);
}

void NavAgent::SetSpeed(float metresPerSecond) {
  speed = metresPerSecond;
  if (NavMesh* mesh = Mesh()) {
    PushSettings(*mesh);
  }
}

void NavAgent::SetAcceleration(float metresPerSecondSquared) {
  acceleration = metresPerSecondSquared;
  if (NavMesh* mesh = Mesh()) {
    PushSettings(*mesh);
  }
}

// ---- State ------------------------------------------------------------------------------------

bool NavAgent::isOnNavMesh() const {
  if (crowdIndex_ < 0) {
    return false;
  }
  const NavMesh* mesh = Mesh();
  return mesh != nullptr &&
         mesh->impl_->crowd.Agent(crowdIndex_).state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavAgent::pathPending() const {
  return hasPath_ && isOnNavMesh() && IsPlanning(Mesh()->impl_->crowd.Agent(crowdIndex_));
}

float NavAgent::remainingDistance() const {
  if (!hasPath_ || !isOnNavMesh()) {
    return 0.0f;
  }
  const NavMesh::Impl& nav = *Mesh()->impl_;
  return CorridorLength(*nav.query, nav.crowd.Agent(crowdIndex_));
}

Vector3 NavAgent::velocity() const {
  if (!isOnNavMesh()) {
    return kVectorZero;
  }
  return ToVector(Mesh()->impl_->crowd.Agent(crowdIndex_).vel);
}

// ---- The navigation step ----------------------------------------------------------------------

void NavAgent::PushSettings(NavMesh& mesh) {
  if (crowdIndex_ < 0) {
    return;
  }
  NavCrowd& crowd = mesh.impl_->crowd;
  const dtCrowdAgent& agent = crowd.Agent(crowdIndex_);
  // Detour's obstacle avoidance shuns the mesh's edges as well as other agents, and holds an
  // agent off a destination beside a wall for ever. The corridor alone keeps an agent on the
  // mesh, so avoidance runs only with other agents about and never on the final approach.
  const bool avoidOthers = agent.nneis > 0 && !(hasPath_ && InFinalApproach(agent));
  // Stopping is a top speed of 0: the crowd brakes at the agent's acceleration and the path stays.
  crowd.Configure(crowdIndex_, NavCrowd::Params(radius, height, stopped_ ? 0.0f : speed,
                                                acceleration, avoidOthers));
}

void NavAgent::FollowCrowd(NavMesh& mesh, float deltaTime) {
  if (crowdIndex_ < 0) {
    return;
  }
  NavMesh::Impl& nav = *mesh.impl_;
  const dtCrowdAgent& agent = nav.crowd.Agent(crowdIndex_);
  if (agent.state == DT_CROWDAGENT_STATE_INVALID) {
    return;
  }

  // Carry the node along.
  node().transform().SetPosition(ToVector(agent.npos));

  // Arrive: the path is done once its end, the destination itself, is within reach.
  if (hasPath_) {
    const float arrival = std::max(stoppingDistance, kArrivalDistance);
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED ||
        agent.targetState == DT_CROWDAGENT_TARGET_NONE) {
      hasPath_ = false;
    } else if (agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
               agent.corridor.getLastPoly() == agent.targetRef &&
               (EndInSight(agent) || stoppingDistance > kArrivalDistance) &&
               CorridorLength(*nav.query, agent) <= arrival) {
      nav.crowd.ResetMove(crowdIndex_);
      hasPath_ = false;
    }
  }

  // Face the way it is going.
  if (updateRotation) {
    TurnToward(ToVector(agent.vel), deltaTime);
  }
}

void NavAgent::TurnToward(Vector3 velocity, float deltaTime) {
  const Vector3 heading{velocity.x, 0.0f, velocity.z};
  if (glm::length(heading) < kMinTurningSpeed) {
    return;
  }
  // Yaw is measured from +Z toward +X; the turn is about the world's up, so any tilt stays.
  Transform& transform = node().transform();
  const Vector3 forward = transform.forward();
  const float currentYaw = std::atan2(forward.x, forward.z) * kRad2Deg;
  const float targetYaw = std::atan2(heading.x, heading.z) * kRad2Deg;
  const float maxTurn = angularSpeed * deltaTime;
  const float turn = Clamp(DeltaAngle(currentYaw, targetYaw), -maxTurn, maxTurn);
  transform.SetRotation(AngleAxis(turn, kVectorUp) * transform.rotation());
}

}  // namespace engine
