/*
 * Keeps a navigation agent moving round a closed list of points. Start sends it to the point at
 * next; Update moves next on when the path is missing or nearly done, then picks walk or idle from
 * the agent's speed.
 */
#include "content/demo/LoopWalker.h"

#include "content/models/SoldierController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"

namespace content {

void LoopWalker::Start() {
  HeadForNext();
}

void LoopWalker::Update() {
  auto* agent = GetComponent<engine::NavAgent>();
  if (agent == nullptr || loop.empty()) {
    return;
  }
  if (!agent->hasPath() || agent->remainingDistance() < arriveDistance) {
    // Wraps round: with 4 points, 3 is followed by 0. The empty check above keeps the divisor from
    // being zero.
    next = (next + 1) % loop.size();
    HeadForNext();
  }
  if (auto* animator = GetComponent<engine::Animator>()) {
    const bool moving = glm::length(agent->velocity()) > 0.2f;
    animator->SetInteger(kAnimStateParameter, static_cast<int>(moving ? SoldierAnimState::Walk
                                                                      : SoldierAnimState::Idle));
  }
}

void LoopWalker::HeadForNext() {
  auto* agent = GetComponent<engine::NavAgent>();
  if (agent != nullptr && !loop.empty()) {
    agent->SetDestination(loop[next % loop.size()]);
  }
}

}  // namespace content
