#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/npc/AI.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/FPSWalker.h"

namespace game {
namespace {

constexpr float kHurtWindow = 6.0f;  // seconds a hurt NPC engages from farther away
constexpr float kHurtRangeFactor = 6.0f;
constexpr float kRunHold = 2.0f;  // seconds a follower keeps running after it had to

int IndexOf(const kit::WaypointGroup& group, const engine::Node& waypoint) {
  const auto found = std::find_if(group.wayPoints.begin(), group.wayPoints.end(),
                                  [&](const auto& entry) { return entry.Get() == &waypoint; });
  return found == group.wayPoints.end() ? -1 : static_cast<int>(found - group.wayPoints.begin());
}

const char* EngagementReason(bool heardPlayer, bool heardTarget) {
  return heardPlayer   ? "heard the player fire"
         : heardTarget ? "heard its target fire"
                       : "saw a target";
}

}  // namespace

// Patrol: walk the route back and forth, fight what turns up, hand over to the watch.
engine::Routine AI::Patrol() {
  for (;;) {
    // 1-2. A hunter starts over; without a route it watches.
    if (!StartTick()) {
      co_return;
    }
    engine::Node* waypoint = curWayPoint.Live();
    kit::WaypointGroup* group = waypointGroup.Live();
    const int index = waypoint != nullptr && group != nullptr ? IndexOf(*group, *waypoint) : -1;
    if (index < 0) {
      SwitchMode(AIMode::StandWatch, "lost its route");
      StartRoutine(kStandWatch, StandWatch());
      co_return;
    }

    // 3-4. Arrival at a waypoint: the next one, or the watch at the route's end.
    const engine::Vector3 w = waypoint->transform().position();
    const float dw = engine::Distance(w, node().transform().position());
    const int last = static_cast<int>(group->wayPoints.size()) - 1;
    if (patrolOnce && index == last) {
      if (dw < pickNextDestDist) {
        speedAmt = 0.0f;
        startPosition = w;
        SwitchMode(AIMode::StandWatch, "walked its route once");
        StartRoutine(kStandWatch, StandWatch());
        co_return;
      }
    } else if (dw < pickNextDestDist) {
      if (last == 0) {
        speedAmt = 0.0f;
        startPosition = w;
        SwitchMode(AIMode::StandWatch, "reached its only waypoint");
        StartRoutine(kStandWatch, StandWatch());
        co_return;
      }
      // Heads for the new one from the next tick.
      curWayPoint = PickNextWaypoint(waypoint, index);
      if (spawned) {
        walkOnPatrol = true;
        // The wave spawner sent it running to this waypoint; that order is carried out, and
        // the patrol goes on rather than ending on watch here.
        if (orderedMove && !followPlayer && engine::Distance(startPosition, w) < pickNextDestDist) {
          orderedMove = false;
        }
      }
    }

    // 5. Look, and fight what there is.
    if (LookAround()) {
      co_await Engage(AIMode::Patrol);
      co_await engine::WaitSeconds{difficulty.lookInterval};
      continue;
    }

    // 6-7. Ask for the nearest foe; stand while the last shot's window is open.
    QueryNearestTarget();
    if (ShotWindowOpen()) {
      co_await engine::WaitSeconds{difficulty.lookInterval};
      continue;
    }

    // 8. Move: along the route, after the player, or where it was sent.
    if (!orderedMove || followPlayer) {
      if (followPlayer && !orderedMove) {
        FollowThePlayer(false);
      } else {
        speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
        TravelToPoint(w);
      }
    } else if (engine::Distance(startPosition, node().transform().position()) > pickNextDestDist) {
      speedAmt = runSpeed;
      TravelToPoint(startPosition);
    } else {
      Stop();
      SwitchMode(AIMode::StandWatch, "arrived where it was sent");
      StartRoutine(kStandWatch, StandWatch());
      co_return;
    }

    // 9.
    co_await engine::WaitSeconds{difficulty.lookInterval};
  }
}

// Watch: keep to home, follow the player when told to, carry out ordered moves.
engine::Routine AI::StandWatch() {
  for (;;) {
    // 1. A hunter starts over.
    if (!StartTick()) {
      co_return;
    }

    // 2. Look, and fight what there is; else ask for the nearest foe.
    if (LookAround()) {
      co_await Engage(AIMode::StandWatch);
    } else {
      QueryNearestTarget();
    }

    // 3-4. Unless the last shot's window is open: home, after the player, or in a team
    // deathmatch after the other side.
    if (!ShotWindowOpen() && !SeekTheOtherSide()) {
      if (!followPlayer || orderedMove) {
        if (engine::Distance(startPosition, node().transform().position()) > pickNextDestDist) {
          speedAmt = orderedMove ? runSpeed : walkSpeed;
          InitializeAnim();
          TravelToPoint(startPosition);
        } else {
          Stop();
        }
      } else {
        FollowThePlayer(true);
      }
    }

    // 5.
    co_await TickWait();
  }
}

// What every watch and patrol tick does first: drop a vanished target, and hand a hunter back
// to the spawn routine, which sends it after the player. False when the routine must end.
bool AI::StartTick() {
  DropVanishedTarget();
  if (huntPlayer) {
    SwitchMode(AIMode::Spawning, "became a hunter");
    StartRoutine(kSpawnNPC, SpawnNPC());
    return false;
  }
  return true;
}

engine::Node* AI::PickNextWaypoint(engine::Node* currentWaypoint, int curWaypointNumber) {
  const kit::WaypointGroup* group = waypointGroup.Live();
  const int count = group != nullptr ? static_cast<int>(group->wayPoints.size()) : 0;
  if (count < 2 || curWaypointNumber < 0 || curWaypointNumber >= count) {
    return currentWaypoint;
  }
  int next = curWaypointNumber;
  if (!countBackwards) {
    if (curWaypointNumber < count - 1) {
      next = curWaypointNumber + 1;
    } else {
      next = curWaypointNumber - 1;
      countBackwards = true;
    }
  } else if (curWaypointNumber > 0) {
    next = curWaypointNumber - 1;
  } else {
    next = 1;
    countBackwards = false;
  }
  return group->wayPoints[next].Get();
}

// The look of a watch or patrol tick: whether there is something to fight.
bool AI::LookAround() {
  UpdateEngagementRange();
  IgnorePlayerCollisions();
  CanSeeTarget();
  return SomethingToFight();
}

// The attack, run to its end, then back to the mode it interrupted.
engine::Routine AI::Engage(AIMode back) {
  SwitchMode(AIMode::Attack, EngagementReason(heardPlayer, heardTarget));
  co_await StartRoutine(kAttackTarget, AttackTarget());
  SwitchMode(back, "engagement over");
}

void AI::UpdateEngagementRange() {
  const bool hurtLately = attackedTime + kHurtWindow > world().clock().time();
  attackRangeAmt = hurtLately ? kHurtRangeFactor * attackRange : attackRange;
}

// NPCs and the player walk through each other.
void AI::IgnorePlayerCollisions() {
  const engine::Node* player = playerObj.Live();
  engine::CharacterController* capsule = FPSWalker ? FPSWalker->capsule.Get() : nullptr;
  if (player == nullptr || !player->activeInHierarchy() || collisionState || capsule == nullptr) {
    return;
  }
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
  for (const auto& collider : colliders) {
    if (engine::Collider* own = collider.Get()) {
      physics.IgnoreCollision(*own, *capsule);
    }
  }
  collisionState = true;
}

bool AI::SomethingToFight() const {
  return (target && targetVisible) || heardPlayer || heardTarget;
}

bool AI::ShotWindowOpen() const {
  return attackTime >= world().clock().time();
}

void AI::Stop() {
  speedAmt = 0.0f;
  if (agent) {
    agent->SetStopped(true);
  }
  SetSpeed(0.0f);
  if (attackFinished && attackTime < world().clock().time()) {
    SetAnimState(0);
    // On watch at home it gets down behind low cover, if there is any in front of it.
    SetCrouch(mode_ == AIMode::StandWatch && LowCoverAhead());
  }
}

// Keeps a follower near the player: running when far behind, and for a while after.
void AI::FollowThePlayer(bool initializeAnim) {
  if (!PlayerPresent()) {
    Stop();
    return;
  }
  const engine::Vector3 player = playerObj->transform().position();
  const float distance = engine::Distance(player, node().transform().position());
  if (distance <= pickNextDestDist) {
    Stop();
    return;
  }
  const float now = world().clock().time();
  if (distance > 2.0f * pickNextDestDist) {
    speedAmt = runSpeed;
    lastRunTime = now;
  } else if (lastRunTime + kRunHold < now) {
    speedAmt = walkSpeed;
  }
  if (initializeAnim) {
    InitializeAnim();
  }
  TravelToPoint(player);
}

engine::WaitSeconds AI::TickWait() const {
  return engine::WaitSeconds{animInit ? 0.0 : difficulty.lookInterval};
}

}  // namespace game
