#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/npc/AI.h"
#include "kit/Layers.h"
#include "kit/npc/NPCAttack.h"
#include "kit/npc/WaypointGroup.h"

namespace game {
namespace {

constexpr double kSpawnDelay = 0.1;          // seconds from enabling to the spawn routine's work
constexpr float kSpawnAcceleration = 60.0f;  // metres per second²: NPCs start and stop sharply
constexpr float kModelYawSpeed = 180.0f;     // degrees per second
constexpr float kGroundProbe = 1.0f;         // metres below the feet a footstep looks for ground
constexpr const char* kReloadTrigger = "Reload";

bool HasParameter(const engine::Animator& animator, const char* name) {
  return animator.controller() && animator.controller()->FindParameter(name) >= 0;
}

}  // namespace

// Spawn: onto the navigation mesh, then into the NPC's first mode.
engine::Routine AI::SpawnNPC() {
  // 1-2. A moment after enabling, placed on the mesh afresh.
  co_await engine::WaitSeconds{kSpawnDelay};
  agent = GetComponent<engine::NavAgent>();
  engine::NavAgent* walker = agent.Get();
  if (walker != nullptr) {
    walker->SetEnabled(false);
    walker->SetEnabled(true);
    walker->SetSpeed(runSpeed);
    walker->SetAcceleration(kSpawnAcceleration);
  }

  // 3. Off the mesh it can do nothing.
  if (walker == nullptr || !walker->isOnNavMesh()) {
    co_await engine::NextFrame{};
    if (walker == nullptr || !walker->isOnNavMesh()) {
      if (!navMeshWarned_) {
        navMeshWarned_ = true;
        engine::Log::Error(
            "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
            "reposition NPC closer to navmesh.");
      }
      SwitchMode(AIMode::Inert, "off the navigation mesh");
      co_return;
    }
  }

  // 4. Alive: sight starts in a second, steps sound, the model turns. A hunter comes back
  // here from its watch, with both loops still running.
  spawnTime = world().clock().time();
  if (!IsRoutineRunning(kPlayFootSteps)) {
    StartRoutine(kPlayFootSteps, PlayFootSteps());
  }
  if (objectWithAnims.Get() != &node() && !IsRoutineRunning(kUpdateModelYaw)) {
    StartRoutine(kUpdateModelYaw, UpdateModelYaw());
  }

  // 5. A hunter goes for the player, wherever it is.
  if (huntPlayer) {
    factionNum = 2;
    target = playerTransform;
    targetEyeHeight = PlayerAimHeight();
    if (target) {
      lastVisibleTargetPosition = AimPoint();
    }
    attackRange = 2048.0f;
    attackRangeAmt = attackRange;
    SwitchMode(AIMode::Hunt, "hunts the player");
    StartRoutine(kAttackTarget, AttackTarget());
    speedAmt = runSpeed;
    if (playerObj) {
      TravelToPoint(playerObj->transform().position());
    }
    co_return;
  }

  // 6. Without a route, or told to stand, it watches from where it is.
  const kit::WaypointGroup* group = waypointGroup.Live();
  engine::Node* first = nullptr;
  if (group != nullptr && firstWaypoint >= 1 &&
      firstWaypoint <= static_cast<int>(group->wayPoints.size())) {
    first = group->wayPoints[firstWaypoint - 1].Live();
  }
  if (standWatch || first == nullptr) {
    TravelToPoint(startPosition);
    SwitchMode(AIMode::StandWatch, standWatch ? "told to stand watch" : "has no route");
    StartRoutine(kStandWatch, StandWatch());
    co_return;
  }

  // 7. Run to the route's first waypoint and patrol from there.
  curWayPoint = first;
  speedAmt = runSpeed;
  startPosition = first->transform().position();
  TravelToPoint(startPosition);
  SwitchMode(AIMode::Patrol, "has a route");
  StartRoutine(kPatrol, Patrol());
}

// The first call in the NPC's life makes its ticks come every frame until the next call.
void AI::InitializeAnim() {
  if (!animInit && !animInitialized) {
    animInit = true;
    animInitialized = true;
  } else {
    animInit = false;
  }
}

void AI::SetSpeed(float speed) {
  const bool hasPath = agent && agent->hasPath();
  if (speed > walkSpeed && hasPath) {
    SetAnimState(2);
    stepInterval = runStepTime;
  } else if (speed > 0.0f && hasPath) {
    SetAnimState(1);
    stepInterval = walkStepTime;
  } else {
    stepInterval = -1.0f;
    if (attackFinished && attackTime < world().clock().time()) {
      SetAnimState(0);
    }
  }
}

// Never during a shot: the order is dropped, not kept for later.
void AI::TravelToPoint(engine::Vector3 position) {
  engine::NavAgent* walker = agent.Get();
  if (!attackFinished || walker == nullptr) {
    return;
  }
  walker->SetDestination(position);
  walker->SetStopped(false);
  walker->SetSpeed(speedAmt);
  SetSpeed(speedAmt);
}

engine::Routine AI::PlayFootSteps() {
  for (;;) {
    if (!footSteps.empty() && stepInterval > 0.0f && footstepsFx) {
      engine::AudioClipRef step =
          footSteps[world().random().Range(0, static_cast<int>(footSteps.size()))];
      // The ground underfoot may have a sound of its own.
      engine::RaycastHit ground;
      const engine::Vector3 feet = node().transform().position();
      if (!surfaceFootSteps.empty() &&
          engine::PhysicsWorld::Of(world()).Raycast(feet + upVec * 0.3f, -upVec, ground,
                                                    0.3f + kGroundProbe,
                                                    engine::LayerBit(kit::kDefaultLayer)) &&
          ground.collider) {
        if (engine::AudioClipRef surfaceStep = FootstepFor(ground.collider->surface)) {
          step = surfaceStep;
        }
      }
      footstepsFx->pitch = 1.0f;
      footstepsFx->volume = footStepVol;
      footstepsFx->PlayOneShot(step);
    }
    co_await engine::WaitSeconds{std::max(0.0f, stepInterval)};
  }
}

engine::AudioClipRef AI::FootstepFor(const std::string& surface) const {
  for (const SurfaceFootSteps& steps : surfaceFootSteps) {
    if (steps.surface == surface && !steps.clips.empty()) {
      return steps.clips[world().random().Range(0, static_cast<int>(steps.clips.size()))];
    }
  }
  return nullptr;
}

// The model leans into its walk: its yaw eases between the standing and moving offsets.
engine::Routine AI::UpdateModelYaw() {
  for (;;) {
    if (engine::Node* model = objectWithAnims.Get()) {
      const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
      yawAmt = engine::MoveTowards(
          yawAmt, goal, kModelYawSpeed * static_cast<float>(world().clock().deltaTime()));
      model->transform().SetLocalRotation(engine::Euler(0.0f, yawAmt, 0.0f));
    }
    co_await engine::NextFrame{};
  }
}

void AI::SetAnimState(int value) {
  engine::Animator* animator = AnimatorComponent.Get();
  if (animator != nullptr && HasParameter(*animator, kAnimState)) {
    animator->SetInteger(kAnimState, value);
  }
}

// The kit's attack reloads on its own; the model shows it and the NPC calls it out.
void AI::WatchReload() {
  const kit::NPCAttack* attack = NPCAttackComponent.Get();
  const bool reloading = attack != nullptr && attack->isReloading();
  if (reloading && !wasReloading_) {
    if (engine::Animator* animator = AnimatorComponent.Get();
        animator != nullptr && HasParameter(*animator, kReloadTrigger)) {
      animator->SetTrigger(kReloadTrigger);
    }
    if (!reloadSnds.empty()) {
      Speak(reloadSnds[world().random().Range(0, static_cast<int>(reloadSnds.size()))], vocalVol);
    }
  }
  wasReloading_ = reloading;
}

}  // namespace game
