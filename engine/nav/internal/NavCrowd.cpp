#include "engine/nav/internal/NavCrowd.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {
namespace {

// The largest agent radius the crowd's neighbour grid is sized for (metres); larger agents
// still walk, their neighbours are only found less efficiently.
constexpr float kMaxAgentRadius = 1.0f;
// Detour needs positive query ranges even for an agent of no radius (metres).
constexpr float kMinRangeRadius = 0.1f;

// Obstacle avoidance samples velocities in rings around the desired one; this is Detour's
// "medium" quality, which keeps a 64-agent crowd well inside a frame's budget.
dtObstacleAvoidanceParams AvoidanceQuality(const dtObstacleAvoidanceParams& defaults) {
  dtObstacleAvoidanceParams params = defaults;
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  return params;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange &&
         a.separationWeight == b.separationWeight && a.updateFlags == b.updateFlags &&
         a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType;
}

}  // namespace

bool NavCrowd::Init(dtNavMesh& mesh) {
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh)) {
    crowd_.reset();
    return false;
  }
  const dtObstacleAvoidanceParams quality =
      AvoidanceQuality(*crowd_->getObstacleAvoidanceParams(0));
  crowd_->setObstacleAvoidanceParams(0, &quality);
  return true;
}

int NavCrowd::Add(const NavMeshPoint& spot, const dtCrowdAgentParams& params) {
  assert(crowd_ && "NavCrowd::Add before Init");
  return crowd_->addAgent(&spot.position.x, &params);
}

void NavCrowd::Remove(int index) {
  crowd_->removeAgent(index);
}

bool NavCrowd::RequestMove(int index, const NavMeshPoint& target) {
  return crowd_->requestMoveTarget(index, target.polygon, &target.position.x);
}

void NavCrowd::ResetMove(int index) {
  crowd_->resetMoveTarget(index);
}

void NavCrowd::Configure(int index, const dtCrowdAgentParams& params) {
  if (!SameParams(Agent(index).params, params)) {
    crowd_->updateAgentParameters(index, &params);
  }
}

const dtCrowdAgent& NavCrowd::Agent(int index) const {
  const dtCrowdAgent* agent = crowd_->getAgent(index);
  assert(agent != nullptr && "NavCrowd::Agent: no agent at this index");
  return *agent;
}

void NavCrowd::Update(float deltaTime) {
  if (crowd_) {
    crowd_->update(deltaTime, nullptr);
  }
}

dtCrowdAgentParams NavCrowd::Params(float radius, float height, float maxSpeed,
                                    float maxAcceleration, bool avoidOthers) {
  dtCrowdAgentParams params;
  std::memset(&params, 0, sizeof(params));
  params.radius = radius;
  params.height = height;
  params.maxSpeed = maxSpeed;
  params.maxAcceleration = maxAcceleration;
  // Ranges in Detour's sample proportions: neighbours within 12 radii are steered round, and
  // corners within 30 radii are cut when in sight.
  const float rangeRadius = std::max(radius, kMinRangeRadius);
  params.collisionQueryRange = rangeRadius * 12.0f;
  params.pathOptimizationRange = rangeRadius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_SEPARATION;
  if (avoidOthers) {
    params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  return params;
}

}  // namespace engine
