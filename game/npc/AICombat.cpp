#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavAgent.h"
#include "game/npc/AI.h"
#include "kit/npc/NPCAttack.h"

namespace game {
namespace {

constexpr double kFirstSecond = 1.0;  // an attack begun this early in a level waits this long
constexpr float kAlertSeconds = 6.0f;
constexpr float kShotWindow = 2.0f;       // seconds after a shot it counts as firing
constexpr float kRecoverySpread = 0.75f;  // seconds of random extra recovery
constexpr float kAttackTurnSpeed = 20.0f;
constexpr float kAttackTurnSeconds = 2.0f;

// Marks a shot as under way for as long as the routine's frame lives, so a shot stopped half
// way (the NPC disabled, its mode stopped) never leaves the NPC unable to move.
class ShotUnderWay {
 public:
  explicit ShotUnderWay(AI& ai) : ai_(ai) { ai_.attackFinished = false; }
  ~ShotUnderWay() { ai_.attackFinished = true; }
  ShotUnderWay(const ShotUnderWay&) = delete;
  ShotUnderWay& operator=(const ShotUnderWay&) = delete;

 private:
  AI& ai_;
};

// The same for a turn: turning and cancelRotate are down again however the turn ends.
class TurnUnderWay {
 public:
  explicit TurnUnderWay(AI& ai) : ai_(ai) {}
  ~TurnUnderWay() {
    ai_.cancelRotate = false;
    ai_.turning = false;
  }
  TurnUnderWay(const TurnUnderWay&) = delete;
  TurnUnderWay& operator=(const TurnUnderWay&) = delete;

 private:
  AI& ai_;
};

}  // namespace

// Attack: shout, chase until in range, turn to face, fire; give up when the target is gone,
// out of range, or unseen for longer than the alert lasts.
engine::Routine AI::AttackTarget() {
  // 1. Nobody is ready in the first second of a level.
  if (world().clock().timeSinceLevelLoad() < kFirstSecond) {
    co_await engine::WaitSeconds{kFirstSecond};
  }
  for (;;) {
    DropVanishedTarget();
    const float now = world().clock().time();

    // 2.1. Give up on a missing target.
    if (!target) {
      heardPlayer = heardTarget = damaged = false;
      TargetAIComponent = nullptr;
      timeout = 0.0f;
      wasVisible_ = false;
      co_return;
    }

    // 2.2-2.3. Voice.
    Taunt();
    ShoutAlert();

    // 2.4-2.5. Close in: a hunter always on the player, others on what they heard.
    const float distance =
        engine::Distance(node().transform().position(), target->transform().position());
    if (huntPlayer) {
      InitializeAnim();
      target = playerTransform;
      speedAmt = runSpeed;
      if (playerObj) {
        TravelToPoint(playerObj->transform().position());
      }
    } else {
      if (heardPlayer && TargetIsPlayer()) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget(target->transform().position());
      }
      if (heardTarget) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget(target->transform().position());
      }
      if (distance > attackRangeAmt) {
        target = nullptr;
        speedAmt = walkSpeed;
        wasVisible_ = false;
        co_return;
      }
    }
    if (!target) {
      co_return;
    }

    // 2.6-2.7. Where its shots would go, and whether it sees there.
    engine::Node* leaning = LeaningBody();
    lastVisibleTargetPosition =
        pursueTarget && leaning != nullptr ? leaning->transform().position() : AimPoint();
    CanSeeTarget();
    if (!target) {
      continue;
    }

    if (targetVisible) {
      // 2.8. In view: chase to shooting range, there stand, turn and fire.
      if (!wasVisible_) {
        spottedTime_ = now;
      }
      wasVisible_ = true;
      timeout = now + kAlertSeconds;
      if (distance > shootRange) {
        if (!huntPlayer) {
          SearchTarget(target->transform().position());
        }
      } else {
        if (!turning) {
          StopRoutine(kRotateTowards);
          StartRotateTowards(lastVisibleTargetPosition, kAttackTurnSpeed, kAttackTurnSeconds, true);
        }
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        if (agent) {
          agent->SetSpeed(0.0f);
        }
      }
      InitializeAnim();
      speedAmt = runSpeed;
      if (distance < shootRange && AimAngle() < shootAngle) {
        if (attackFinished) {
          co_await StartRoutine(kShoot, Shoot());
        } else {
          speedAmt = 0.0f;
          SetSpeed(0.0f);
          if (agent) {
            agent->SetStopped(true);
          }
        }
      }
    } else if (!huntPlayer && attackFinished) {
      // 2.9. Out of view: run on while alerted, then forget.
      wasVisible_ = false;
      if (timeout > now) {
        InitializeAnim();
        speedAmt = runSpeed;
        SetSpeed(runSpeed);
        SearchTarget(target->transform().position());
      } else {
        heardTarget = heardPlayer = alertTaunt = false;
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        if (agent) {
          agent->SetStopped(true);
        }
        target = nullptr;
        co_return;
      }
    } else {
      wasVisible_ = false;
    }

    // 2.10.
    co_await TickWait();
  }
}

// One shot: wind up, fire through the kit's attack, recover.
engine::Routine AI::Shoot() {
  // 1. Stand and raise the weapon.
  speedAmt = 0.0f;
  ShotUnderWay shot(*this);
  SetSpeed(0.0f);
  if (agent) {
    agent->SetStopped(true);
  }
  SetAnimState(3);
  if (engine::Animator* animator = AnimatorComponent.Get();
      animator != nullptr && animator->controller() &&
      animator->controller()->FindParameter(kAttackTrigger) >= 0) {
    animator->SetTrigger(kAttackTrigger);
  }

  // 2. Wind-up.
  co_await engine::WaitSeconds{delayShootTime};

  // 3. Fire.
  if (kit::NPCAttack* attack = NPCAttackComponent.Get()) {
    LoosenAim();
    const engine::Handle<AI> self(this);
    kit::FireOrder order;
    order.aimPoint = lastVisibleTargetPosition;
    order.aimPointNow = [self] {
      const AI* ai = self.Live();
      return ai != nullptr && ai->target ? ai->AimPoint()
             : ai != nullptr             ? ai->lastVisibleTargetPosition
                                         : engine::kVectorZero;
    };
    order.keepFiring = [self] {
      const AI* ai = self.Live();
      return ai != nullptr && ai->KeepFiring();
    };
    attack->Fire(order);
  }
  if (cancelAttackTaunt && vocalFx) {
    vocalFx->Stop();
  }
  attackTime = world().clock().time() + kShotWindow;

  // 4. Recovery.
  co_await engine::WaitSeconds{
      delayShootTime + world().random().Range(shotDuration, shotDuration + kRecoverySpread)};

  // 5. Ready again.
  SetAnimState(0);
}

// The burst goes on while the NPC lives and its target is the player or a live NPC.
bool AI::KeepFiring() const {
  if (!IsActiveAndEnabled() || !target) {
    return false;
  }
  if (TargetIsPlayer()) {
    return PlayerPresent();
  }
  const AI* other = TargetAIComponent.Live();
  return other != nullptr && other->IsActiveAndEnabled();
}

// An NPC that has just spotted its target fires wide, and a moving target is harder to hit;
// both shrink with the level through the difficulty values.
void AI::LoosenAim() {
  kit::NPCAttack* attack = NPCAttackComponent.Get();
  if (attack == nullptr) {
    return;
  }
  const float now = world().clock().time();
  float factor = 1.0f;
  if (difficulty.settleSeconds > 0.0f) {
    const float settled = engine::Clamp01((now - spottedTime_) / difficulty.settleSeconds);
    factor = engine::Lerp(difficulty.firstShotsInaccuracy, 1.0f, settled);
  }
  // The target's speed since the last shot.
  if (target) {
    const engine::Vector3 where = target->transform().position();
    const float elapsed = now - lastTargetSampleTime_;
    targetSpeed_ = elapsed > 0.0f && elapsed < 5.0f
                       ? engine::Distance(where, lastTargetPosition_) / elapsed
                       : 0.0f;
    lastTargetPosition_ = where;
    lastTargetSampleTime_ = now;
  }
  attack->inaccuracy =
      difficulty.inaccuracy * factor + difficulty.movingTargetInaccuracy * targetSpeed_;
}

engine::Routine AI::RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                                  bool attacking) {
  // 1. Stand.
  const float start = world().clock().time();
  SetSpeed(0.0f);
  if (agent) {
    agent->SetStopped(true);
  }
  TurnUnderWay turn(*this);

  // 2. Each frame, toward the target or the point, yaw only.
  while (world().clock().time() < start + turnTimer && !cancelRotate) {
    turning = true;
    engine::Vector3 point = position;
    engine::Node* leaning = LeaningBody();
    if (pursueTarget && leaning != nullptr) {
      position = leaning->transform().position();
      point = lastVisibleTargetPosition;
    } else {
      const AI* other = TargetAIComponent.Live();
      if (target && attacking &&
          (target.Get() == playerTransform.Get() ||
           (other != nullptr && other->IsActiveAndEnabled()))) {
        point = AimPoint();
      }
      lastVisibleTargetPosition = point;
    }
    const engine::Vector3 offset = point - node().transform().position();
    if (offset.x == 0.0f || offset.z == 0.0f) {
      break;
    }
    engine::Transform& body = node().transform();
    const engine::Quaternion facing = engine::LookRotation({offset.x, 0.0f, offset.z});
    const engine::Quaternion turned = engine::Slerp(
        body.rotation(), facing, rotationSpeed * static_cast<float>(world().clock().deltaTime()));
    body.SetRotation(engine::Euler(0.0f, engine::EulerAngles(turned).y, 0.0f));
    co_await engine::NextFrame{};
  }
  // 3. TurnUnderWay lowers turning and cancelRotate.
}

// The horizontal angle between its facing and where its shots would go; height does not count.
float AI::AimAngle() const {
  const engine::Vector3 toAim = lastVisibleTargetPosition - EyePoint();
  return engine::Angle({toAim.x, 0.0f, toAim.z}, node().transform().forward());
}

void AI::Taunt() {
  const float now = world().clock().time();
  if (now > lastTauntTime + tauntDelay && world().random().Value() < tauntChance &&
      (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
    Speak(tauntSnds[world().random().Range(0, static_cast<int>(tauntSnds.size()))], tauntVol);
    lastTauntTime = now;
  }
}

void AI::ShoutAlert() {
  if (alertTaunt || alertSnds.empty()) {
    return;
  }
  Speak(alertSnds[world().random().Range(0, static_cast<int>(alertSnds.size()))], alertVol);
  lastTauntTime = world().clock().time();
  alertTaunt = true;
}

// Voice lines come from the NPC in 3D, a little different in pitch each time.
void AI::Speak(const engine::AudioClipRef& clip, float volume) {
  engine::AudioSource* voice = vocalFx.Get();
  if (voice == nullptr || !clip) {
    return;
  }
  voice->volume = volume;
  voice->pitch = world().random().Range(0.94f, 1.0f);
  voice->spatialBlend = 1.0f;
  voice->clip = clip;
  voice->Play();
}

void AI::SpeakEither(const engine::AudioClipRef& first, const engine::AudioClipRef& second) {
  if (vocalFx) {
    Speak(world().random().Value() > 0.5f ? first : second, vocalFx->volume);
  }
}

}  // namespace game
