#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/npc/AI.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/DamageInfo.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace game {
namespace {

constexpr float kGraceSeconds = 1.0f;        // blind this long after spawning
constexpr float kAlertSeconds = 6.0f;        // alerted this long after a sighting or a shot heard
constexpr float kHurtWindow = 6.0f;          // seconds a hurt NPC stays watchful
constexpr float kHeardShotSeconds = 2.0f;    // a shot begun this recently is heard
constexpr float kQuietAfterDrop = 2.5f;      // seconds after putting something down, unheard
constexpr float kLeanShowsAt = 0.1f;         // lean amount past which the leaning body shows
constexpr float kLeanNearDistance = 2.0f;    // metres: nearer than this the lean is seen through
constexpr float kBehindDot = -0.45f;         // facing · direction below this: behind its back
constexpr float kTakeOnBelowHealth = 0.65f;  // share of its hit points under which it turns
constexpr const char* kHitTrigger = "Hit";

bool InHierarchy(const engine::Node& node, const engine::Node& root) {
  return &node == &root || node.IsChildOf(root);
}

}  // namespace

bool AI::PlayerPresent() const {
  const engine::Node* player = playerObj.Live();
  if (player == nullptr || !player->activeInHierarchy()) {
    return false;
  }
  const auto* body = player->GetComponent<kit::FPSPlayer>();
  return body == nullptr || !body->IsDead();
}

engine::Node* AI::LeaningBody() const {
  return FPSWalker ? FPSWalker->leanObj.Get() : nullptr;
}

bool AI::TargetIsPlayer() const {
  const engine::Node* aimed = target.Get();
  return aimed != nullptr && (aimed == playerTransform.Get() || aimed == LeaningBody());
}

bool AI::IsHostileToPlayer() const {
  return factionNum != kit::kPlayerSide || playerAttacked;
}

// Every tick of every routine starts here: a target that died, was removed or deactivated,
// or a player who fell, is dropped at once rather than chased or shot at.
void AI::DropVanishedTarget() {
  const engine::Node* aimed = target.Get();
  const bool targetGone =
      aimed != nullptr && (target.Live() == nullptr || !aimed->activeInHierarchy());
  const bool npcDead =
      TargetAIComponent.Get() != nullptr &&
      (TargetAIComponent.Live() == nullptr || !TargetAIComponent->IsActiveAndEnabled());
  const bool playerFell = TargetIsPlayer() && !PlayerPresent();
  if (!targetGone && !npcDead && !playerFell) {
    return;
  }
  TargetAIComponent = nullptr;
  target = nullptr;
  targetVisible = false;
  heardTarget = false;
}

float AI::PlayerAimHeight() const {
  // A quarter of the capsule above its middle: the chest, where a body is widest.
  const engine::CharacterController* capsule = FPSWalker ? FPSWalker->capsule.Get() : nullptr;
  if (capsule == nullptr) {
    return 0.0f;
  }
  return capsule->center.y + 0.25f * capsule->height;
}

engine::Vector3 AI::EyePoint() const {
  return node().transform().position() + upVec * eyeHeight;
}

engine::Vector3 AI::PlayerPoint() const {
  return playerObj->transform().position() + upVec * PlayerAimHeight();
}

engine::Vector3 AI::AimPoint() const {
  const engine::Transform& aimed = target->transform();
  return aimed.position() + aimed.up() * targetEyeHeight;
}

void AI::AimAtPlayerBody() {
  target = playerTransform;
  targetEyeHeight = PlayerAimHeight();
}

void AI::AimAtLeaningBody() {
  target = LeaningBody();
  targetEyeHeight = 0.0f;
}

// Whom it fights, and whether it sees or hears that target now.
void AI::CanSeeTarget() {
  const float now = world().clock().time();
  // 1. Blind for a moment after spawning.
  if (now < spawnTime + kGraceSeconds) {
    return;
  }
  // 2. Drop a dead or vanished target.
  const bool hadTarget = target.Get() != nullptr;
  DropVanishedTarget();
  if (hadTarget && !target.Get()) {
    return;
  }

  // 3. The player, for those hostile to it.
  if (IsHostileToPlayer() && PlayerPresent() && FPSWalker && FPSWalker->capsule) {
    const float distance = engine::Distance(EyePoint(), PlayerPoint());
    if (huntPlayer) {
      AimAtPlayerBody();
    }
    if (!heardPlayer && !huntPlayer) {
      ListenForPlayer(distance);
      if (heardPlayer) {
        return;
      }
    }
    if (distance < attackRangeAmt) {
      WatchForLean(distance);
    }
  }

  // 4. Sight, of the player or of a live NPC.
  const bool liveNpc = TargetAIComponent.Live() != nullptr &&
                       TargetAIComponent->IsActiveAndEnabled() && target.Get() != nullptr;
  if (!TargetIsPlayer() && !liveNpc) {
    targetVisible = false;
    return;
  }
  LookAlongSightRay();
}

// Shots the player fired lately, from a weapon that is not silent, give it away.
void AI::ListenForPlayer(float distanceToPlayer) {
  const float now = world().clock().time();
  const bool quiet = FPSWalker->dropTime > 0.0f && now <= FPSWalker->dropTime + kQuietAfterDrop;
  kit::WeaponBehavior* weapon =
      PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeapon() : nullptr;
  if (quiet || distanceToPlayer >= listenRange || !(TargetIsPlayer() || !target) ||
      weapon == nullptr) {
    return;
  }
  WeaponBehaviorComponent = weapon;
  if (now - weapon->shootStartTime >= kHeardShotSeconds || weapon->config.silent) {
    return;
  }
  if (target.Get() != nullptr && target.Get() == LeaningBody()) {
    AimAtLeaningBody();
    pursueTarget = true;
  } else {
    AimAtPlayerBody();
  }
  heardPlayer = true;
  timeout = now + kAlertSeconds;
}

// A player leaning past a corner shows its leaning body to an NPC that is on its guard.
void AI::WatchForLean(float distanceToPlayer) {
  const float lean = std::abs(FPSWalker->leanAmt);
  const bool onGuard = attackedTime + kHurtWindow > world().clock().time() || heardPlayer;
  if (distanceToPlayer > kLeanNearDistance && lean > kLeanShowsAt &&
      target.Get() == playerTransform.Get() && onGuard) {
    AimAtLeaningBody();
  }
  if ((distanceToPlayer < kLeanNearDistance || lean < kLeanShowsAt) && target.Get() != nullptr &&
      target.Get() == LeaningBody()) {
    AimAtPlayerBody();
  }
}

void AI::LookAlongSightRay() {
  const float now = world().clock().time();
  const engine::Vector3 eye = EyePoint();

  // 1-2. Out of range is out of sight.
  targetPos = AimPoint();
  targetDistance = engine::Distance(eye, targetPos);
  targetDirection = engine::Normalized(targetPos - eye);
  if (targetDistance > attackRangeAmt) {
    targetVisible = false;
    sightBlocked = true;
    return;
  }

  // 3. One ray, every collider it meets, nearest first.
  hits = engine::PhysicsWorld::Of(world()).RaycastAll(eye, targetDirection, targetDistance,
                                                      searchMask);
  sightBlocked = false;

  // 4. An unsuspecting NPC does not see behind its back, unless the player runs.
  const bool unsuspecting = !huntPlayer && timeout < now && now > attackedTime + kHurtWindow &&
                            !heardPlayer && !FPSWalker->sprintActive;
  if (unsuspecting && target.Get() == playerTransform.Get() &&
      glm::dot(targetDirection, node().transform().forward()) < kBehindDot) {
    playerIsBehind = true;
    sightBlocked = true;
    targetVisible = false;
    return;
  }

  // 5. The first collider that is neither its own nor the target's blocks the view.
  playerIsBehind = false;
  bool blocked = false;
  const engine::Node* playerBody = playerObj.Get();
  const engine::Node* leaning = LeaningBody();
  for (const engine::RaycastHit& rayHit : hits) {
    const engine::Node* met = rayHit.node.Get();
    if (met == nullptr) {
      continue;
    }
    const bool ofTarget = InHierarchy(*met, *target);
    const bool ofSelf = InHierarchy(*met, node());
    if (!ofTarget && !ofSelf) {
      blocked = true;
      break;
    }
    if (!IsHostileToPlayer() && (met == playerBody || met == leaning)) {
      blocked = true;
      break;
    }
    if (ofTarget) {
      attackHit = rayHit;
      break;
    }
  }

  // 6. In view.
  if (!blocked) {
    targetVisible = true;
    pursueTarget = leaning != nullptr && target.Get() == leaning;
    return;
  }

  // 7. Out of view, though an NPC target firing nearby gives itself away.
  sightBlocked = true;
  if (const AI* other = TargetAIComponent.Live();
      other != nullptr && !huntPlayer && other->attackTime > now &&
      engine::Distance(other->node().transform().position(), node().transform().position()) <
          listenRange) {
    heardTarget = true;
    timeout = now + kAlertSeconds;
  }
  targetVisible = false;
}

// Chase the target; the argument is there for callers that name where they saw it.
void AI::SearchTarget(engine::Vector3 /*position*/) {
  if (!attackFinished) {
    return;
  }
  const bool liveNpc =
      TargetAIComponent.Live() != nullptr && TargetAIComponent->IsActiveAndEnabled();
  if (!TargetIsPlayer() && !liveNpc) {
    damaged = false;
    timeout = 0.0f;
    return;
  }
  if (huntPlayer || !target) {
    return;
  }
  speedAmt = runSpeed;
  TravelToPoint(target->transform().position());
}

// The registry names the nearest foe: a hostile NPC, or the player when that is nearer and
// not sneaking past.
void AI::QueryNearestTarget() {
  kit::NPCRegistry* registry = NPCRegistryComponent.Get();
  if (registry == nullptr) {
    return;
  }
  kit::NearestTargetQuery query;
  query.self = &node();
  query.position = node().transform().position();
  query.range = attackRangeAmt;
  query.faction = factionNum;
  query.heardPlayer = heardPlayer;
  query.hunter = huntPlayer;
  query.sneakRangeMod = sneakRangeMod;
  query.playerPresent = PlayerPresent();
  if (query.playerPresent) {
    query.playerPosition = playerObj->transform().position();
    if (FPSWalker) {
      query.playerStance = FPSWalker->prone      ? kit::PlayerStance::Prone
                           : FPSWalker->crouched ? kit::PlayerStance::Crouching
                                                 : kit::PlayerStance::Standing;
    }
  }
  const kit::NearestTarget found = registry->GetNearestTarget(query);
  if (found.kind == kit::NearestTarget::Kind::Player) {
    if (query.playerPresent) {
      AimAtPlayerBody();
      TargetAIComponent = nullptr;
    }
    return;
  }
  if (found.kind != kit::NearestTarget::Kind::Npc) {
    return;
  }
  if (AI* other = dynamic_cast<AI*>(found.npc.Get())) {
    TargetAIComponent = other;
    targetEyeHeight = other->eyeHeight;
    target = &other->node();
    lastVisibleTargetPosition = AimPoint();
  }
}

// The kit's damage component tells of each hit it survived.
void AI::OnHit(const kit::DamageInfo& damage, float hitPointsBefore) {
  if (!IsActiveAndEnabled() || (isPlayerCampanion && damage.fromPlayer)) {
    return;
  }
  const float maximum =
      CharacterDamageComponent ? CharacterDamageComponent->maximumHitPoints : hitPointsBefore;
  const bool takesOn = !damaged && !huntPlayer && hitPointsBefore < kTakeOnBelowHealth * maximum &&
                       (damage.fromPlayer || damage.attacker) && !damage.isExplosion;
  if (takesOn && damage.fromPlayer) {
    if (!ignoreFriendlyFire && PlayerPresent()) {
      AimAtPlayerBody();
      playerAttacked = true;
      TargetAIComponent = nullptr;
      damaged = true;
    }
  } else if (takesOn) {
    AI* attacker = damage.attacker ? damage.attacker->GetComponentInParent<AI>() : nullptr;
    if (attacker != nullptr && attacker != this && attacker->factionNum != factionNum) {
      target = &attacker->node();
      TargetAIComponent = attacker;
      targetEyeHeight = attacker->eyeHeight;
      damaged = true;
    }
  }
  attackedTime = world().clock().time();

  // The body flinches and cries out.
  if (engine::Animator* animator = AnimatorComponent.Get();
      animator != nullptr && animator->controller() &&
      animator->controller()->FindParameter(kHitTrigger) >= 0) {
    animator->SetTrigger(kHitTrigger);
  }
  if (!painSnds.empty()) {
    Speak(painSnds[world().random().Range(0, static_cast<int>(painSnds.size()))], vocalVol);
  }
}

}  // namespace game
