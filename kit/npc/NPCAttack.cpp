/*
 * Fires an NPC's weapon as instant rays, singly or in bursts. Fire shoots the first round at once
 * and leaves the rest to the Burst routine; both go through Shoot, which traces the ray, deals the
 * damage, plays the effects, spends the round and sets the next deadlines. Reloading runs no timer
 * of its own: an empty magazine whose deadline has passed counts as full, and the next Fire writes
 * the refill. Deadlines are all on the world's clock.
 */
#include "kit/npc/NPCAttack.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/effects/ParticlePresets.h"

namespace kit {

namespace {

constexpr double kFlashLightSeconds = 0.05;  // scaled seconds a shot lights its surroundings

}  // namespace

void NPCAttack::Awake() {
  ammo_ = magazineSize;

  // The weapon's own sound source, so its shots never cut the NPC's voice or footsteps.
  engine::Node& muzzleNode = muzzle ? *muzzle : node();
  audioSource_ = &muzzleNode.AddComponent<engine::AudioSource>();
  audioSource_->spatialBlend = 1.0f;

  if (muzzleFlash) {
    engine::Node& flash = world().CreateNode("MuzzleFlash", &muzzleNode);
    flash.transform().SetLocalPosition(engine::kVectorZero);
    flash.transform().SetLocalRotation(engine::kQuaternionIdentity);
    engine::ParticleSettings settings = MuzzleFlashParticles();
    // ShowMuzzleFlash plays it for each shot, so it must not go off when the node is made.
    settings.playOnStart = false;
    flashParticles_ = &flash.AddComponent<engine::ParticleSystem>(settings);
    auto& light = flash.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.colour = {1.0f, 0.8f, 0.45f};
    light.intensity = 2.0f;
    light.range = flashLightRange;
    light.SetEnabled(false);
    flashLight_ = &light;
  }
}

void NPCAttack::OnEnable() {
  // Applied at every enabling, so when it is set it replaces any value given to damage in the
  // meantime.
  if (damageOnEnable) {
    damage = *damageOnEnable;
  }
}

void NPCAttack::OnDisable() {
  // Disabling stops the burst routine; the next enabling starts ready to fire.
  bursting_ = false;
  if (flashLight_) {
    flashLight_->SetEnabled(false);
  }
}

void NPCAttack::Update() {
  if (flashLight_ && flashLight_->enabled() && Now() >= flashLightOffAt_) {
    flashLight_->SetEnabled(false);
  }
}

double NPCAttack::Now() const {
  return world().clock().time();
}

bool NPCAttack::isReloading() const {
  return ammo_ <= 0 && !engine::DeadlineReached(Now(), reloadEndsAt_);
}

// Once a reload is over ammo_ stays at 0 until the next Fire, so this reports the full magazine
// without writing it.
int NPCAttack::ammo() const {
  return ammo_ <= 0 && !isReloading() ? magazineSize : ammo_;
}

void NPCAttack::RefillIfReloaded() {
  if (ammo_ <= 0 && !isReloading()) {
    ammo_ = magazineSize;
  }
}

bool NPCAttack::IsReady() const {
  return IsActiveAndEnabled() && !bursting_ && !isReloading() &&
         engine::DeadlineReached(Now(), nextShotAt_);
}

bool NPCAttack::Fire(const FireOrder& order) {
  // Has to come before the check: after a reload IsReady already says yes while ammo_ is still 0,
  // and the order would be refused.
  RefillIfReloaded();
  if (!IsReady() || ammo_ <= 0) {
    return false;
  }
  // The limits make a burstShots of 0 count as one shot and a negative maximumExtraShots as none.
  const int shots =
      std::max(1, burstShots) + world().random().Range(0, std::max(0, maximumExtraShots) + 1);
  Shoot(order.aimPoint);
  if (shots > 1 && ammo_ > 0) {
    // From here IsReady answers no, so a second order cannot overlap this burst.
    bursting_ = true;
    StartRoutine("Burst", Burst(order, shots - 1));
  }
  return true;
}

// Takes the order by value because the routine outlives the Fire call that started it. It waits
// before each shot, since Fire has made the first: three shots at a fireRate of 0.1 fall at about
// 0, 0.1 and 0.2 seconds.
engine::Routine NPCAttack::Burst(FireOrder order, int shots) {
  for (int shot = 0; shot < shots && ammo_ > 0; ++shot) {
    co_await engine::WaitSeconds{fireRate};
    // Asked after the wait, so the answer is current when the shot is due.
    if (order.keepFiring && !order.keepFiring()) {
      break;
    }
    Shoot(order.aimPointNow ? order.aimPointNow() : order.aimPoint);
  }
  bursting_ = false;
}

void NPCAttack::Shoot(engine::Vector3 aimPoint) {
  // Aim error: a random point of a ball round the aim point, as wide as the distance allows.
  const engine::Vector3 origin =
      muzzle ? muzzle->transform().position() : node().transform().position();
  const float distance = engine::Distance(origin, aimPoint);
  // Scaling by distance keeps the angle of error constant: an inaccuracy of 0.02 gives a ball of
  // radius 1 m at 50 m and 0.2 m at 10 m.
  const engine::Vector3 aimed =
      aimPoint + world().random().InsideUnitSphere() * (inaccuracy * distance);
  const engine::Vector3 direction = engine::Normalized(aimed - origin);

  // The shot: the first thing the ray meets that is not the shooter itself.
  const auto hits = engine::PhysicsWorld::Of(world()).RaycastAll(origin, direction, range, hitMask);
  const engine::RaycastHit* hit = FirstHitBeyondSelf(hits);
  if (hit != nullptr) {
    HitTarget(*hit, origin, direction);
  }

  // Effects, then the magazine.
  if (shotSound && audioSource_) {
    audioSource_->PlayOneShot(shotSound, shotVolume);
  }
  ShowMuzzleFlash();
  onShot.Invoke(origin, hit != nullptr ? hit->point : origin + direction * range);

  // Spent after the damage and onShot, so their handlers still see this round in ammo().
  --ammo_;
  nextShotAt_ = Now() + fireRate;
  if (ammo_ <= 0) {
    reloadEndsAt_ = Now() + reloadTime;
    if (reloadSound && audioSource_) {
      audioSource_->PlayOneShot(reloadSound, shotVolume);
    }
  }
}

// Passes over the shooter's node, everything below it and hits whose node is gone. It takes the
// hits in list order, so it relies on them coming nearest first.
const engine::RaycastHit* NPCAttack::FirstHitBeyondSelf(
    const std::vector<engine::RaycastHit>& hits) const {
  for (const engine::RaycastHit& hit : hits) {
    const engine::Node* hitNode = hit.node.Get();
    if (hitNode != nullptr && hitNode != &node() && !hitNode->IsChildOf(node())) {
      return &hit;
    }
  }
  return nullptr;
}

// Needs a hit from FirstHitBeyondSelf, which has checked that the node exists. Scenery with
// nothing damageable is left alone.
void NPCAttack::HitTarget(const engine::RaycastHit& hit, engine::Vector3 origin,
                          engine::Vector3 direction) {
  engine::Node& hitNode = *hit.node;
  Damageable* target = FindDamageable(hitNode);
  if (target == nullptr) {
    return;
  }
  DamageInfo dealt;
  dealt.amount = damage;
  dealt.attackerPosition = origin;
  dealt.attacker = &node();
  dealt.hitPoint = hit.point;
  dealt.direction = direction;
  // Only a hit the player's body took is news: not one while it is invulnerable or dead.
  const bool woundsPlayer = hitNode.layer() == kPlayerLayer && target->TakesDamage(dealt);
  // Must come after the question above: a hit that kills could turn its answer to no, and
  // onPlayerHit would miss the fatal shot.
  target->ApplyDamage(dealt);
  if (woundsPlayer) {
    onPlayerHit.Invoke(dealt);
  }
}

void NPCAttack::ShowMuzzleFlash() {
  if (flashParticles_) {
    flashParticles_->Play();
  }
  if (flashLight_) {
    flashLight_->SetEnabled(true);
    // Another shot while the light is on moves the deadline on, so quick fire can keep it lit.
    flashLightOffAt_ = Now() + kFlashLightSeconds;
  }
}

}  // namespace kit
