/*
 * Runs one weapon of the player: firing, throwing, reloading and melee, with their timing and
 * ammunition. Tick turns the trigger's state into at most a melee swing, a reload or a call to
 * Fire, which checks the shared conditions and passes on to FireBullets or Throw. Reloads and
 * blows finish later through named timers, so Holster must cancel both before the weapon is put
 * away. Configure has to come first, since the other methods read their limits and times from
 * config. The owner supplies the eye, the effects and the player, and without an eye no shot,
 * throw or blow lands.
 */
#include "kit/weapons/WeaponBehavior.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kit/Layers.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/StoredSettings.h"
#include "kit/weapons/Grenade.h"
#include "kit/weapons/MeleeStrike.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ShotEffects.h"

namespace kit {
namespace {

float Now() {
  return engine::Time::time();
}

// The player as the author of a shot or a blow; the eye stands in without a body.
Shooter PlayerShooter(const PlayerWeapons& weapons, engine::Vector3 eye) {
  Shooter shooter;
  shooter.isPlayer = true;
  if (FPSPlayer* player = weapons.player.Get()) {
    shooter.node = &player->node();
    shooter.position = player->node().transform().position();
  } else {
    shooter.position = eye;
  }
  return shooter;
}

}  // namespace

// Starts the weapon with a full magazine and its reserve. A thrown weapon has no reserve: its
// count lives in the store and is read into bulletsLeft, which keeps the magazine's value if there
// is no store.
void WeaponBehavior::Configure(const WeaponConfig& weaponConfig) {
  config = weaponConfig;
  readyTime = config.drawTime;
  scopeForcesFirstPerson = config.scoped;
  bulletsLeft = config.magazine;
  ammo = config.reserve;
  reloading = false;
  if (IsThrown()) {
    ammo = 0;
    SyncGrenadeCount();
  }
}

void WeaponBehavior::SyncGrenadeCount() {
  if (const engine::KeyValueStore* store = StoreOf(world())) {
    // A negative stored count is read as none.
    bulletsLeft = std::max(0, store->GetInt(kGrenadeCountKey));
  }
}

bool WeaponBehavior::IsReady() const {
  return engine::DeadlineReached(Now(), drawnTime + readyTime);
}

// Movement multiplies the base spread, aiming scales that, and bloom is added last, so stance does
// not change it. A base of 1 while sprinting in the air gives 1 * 3 * 2 = 6 before aiming and
// bloom. The sum is capped at maxSpread.
float WeaponBehavior::CurrentSpread() const {
  float spread = config.spread;
  const PlayerWeapons* weapons = owner.Get();
  const FPSWalker* walker = weapons != nullptr ? weapons->walker.Get() : nullptr;
  if (walker != nullptr && walker->moving) {
    spread *= walker->sprintActive ? 3.0f : 2.0f;
  }
  if (walker != nullptr && !walker->grounded) {
    spread *= 2.0f;
  }
  const FPSPlayer* player = weapons != nullptr ? weapons->player.Get() : nullptr;
  if (player != nullptr && player->zoomed) {
    spread *= AimedSpreadFactor(config);
  }
  return std::min(spread + bloom, config.maxSpread);
}

void WeaponBehavior::Update() {
  if (IsSwinging()) {
    meleeSwingDelay = engine::DeadlineReached(Now(), swingEndTime_) ? 0.0f : swingEndTime_ - Now();
  }
  // The spread settles only between bursts: steady fire keeps it open.
  if (engine::DeadlineReached(Now(), lastShotTime + config.fireRate * 1.5f)) {
    bloom = std::max(0.0f, bloom - kSpreadRecovery * engine::Time::deltaTime());
  }
}

void WeaponBehavior::Tick(const Trigger& trigger) {
  // The previous state is updated before any early return, so a press made during a swing is used
  // up and does not count as new once the swing ends.
  const bool pressed = trigger.fireHeld && !fireWasHeld_;
  fireWasHeld_ = trigger.fireHeld;
  if (trigger.meleePressed && StartMelee()) {
    return;
  }
  if (IsSwinging()) {
    return;
  }
  if (trigger.reloadPressed) {
    StartReload();
  }
  if (!trigger.fireHeld || (!config.automatic && !pressed)) {
    return;
  }
  // While reloading, an empty weapon skips this branch and Fire turns it down, so holding the
  // trigger neither clicks nor restarts the reload.
  if (!IsThrown() && bulletsLeft <= 0 && !reloading) {
    // An empty magazine clicks once per press, then reloads by itself if it can.
    if (pressed) {
      PlaySound(emptySound);
    }
    StartReload();
    return;
  }
  Fire();
}

// Returns true only if a shot or throw really left. Semi-automatic presses that come too early are
// dropped, not queued.
bool WeaponBehavior::Fire() {
  const float now = Now();
  if (!haveWeapon || reloading || IsSwinging() || !IsReady() ||
      !engine::DeadlineReached(now, lastShotTime + config.fireRate)) {
    return false;
  }
  if (IsThrown()) {
    return Throw();
  }
  if (bulletsLeft <= 0) {
    return false;
  }
  return FireBullets();
}

bool WeaponBehavior::FireBullets() {
  PlayerWeapons* weapons = owner.Get();
  const engine::Node* eye = weapons != nullptr ? weapons->cameraObj.Get() : nullptr;
  if (eye == nullptr) {
    return false;
  }
  const float now = Now();
  // A shot after a pause starts a new burst, which the NPCs listen for.
  if (!engine::DeadlineReached(lastShotTime + config.fireRate * 2.0f, now)) {
    shootStartTime = now;
  }
  lastShotTime = now;
  // One round is spent however many pellets it holds.
  --bulletsLeft;

  // Bullets leave from the eye along the aim, each scattered over the spread's cone.
  const engine::Vector3 origin = eye->transform().position();
  const engine::Vector3 forward = eye->transform().forward();
  const Shooter shooter = PlayerShooter(*weapons, origin);
  // Read before this shot's bloom is added, so a shot's own kick widens only the ones after it.
  const float spread = CurrentSpread();
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
  engine::Random& random = world().random();
  // The hit is traced from the eye so it lands where the player aims, while the tracer is drawn
  // from the muzzle to that same end point.
  const engine::Vector3 muzzlePoint = muzzle ? muzzle->transform().position() : origin;
  ShotEffects* effects = weapons->effects.Get();
  for (int pellet = 0; pellet < std::max(1, config.pellets); ++pellet) {
    const engine::Vector2 disc = random.InsideUnitCircle();
    const engine::Vector3 direction = SpreadDirection(forward, spread, disc.x, disc.y);
    const HitScanResult result =
        FireHitScanBullet(physics, config, origin, direction, kPlayerBulletMask, shooter);
    if (effects != nullptr) {
      effects->Tracer(muzzlePoint, result.end);
      if (result.hit) {
        effects->Impact(result.end, result.normal, result.surface);
        // Marks stay on scenery only: what takes damage may move or fall.
        if (!result.hitCharacter) {
          effects->Mark(result.end, result.normal, result.surface);
        }
      }
    }
  }

  // Kick: the view climbs, the spread blooms, the arms and the camera jolt.
  bloom = std::min(bloom + config.spreadPerShot, config.maxSpread);
  weapons->AddRecoil(config.recoil);
  if (effects != nullptr) {
    effects->MuzzleFlash(muzzlePoint, forward);
    // The spent case flies out to the right and up, from a little behind the muzzle.
    const engine::Transform& view = eye->transform();
    const engine::Vector3 port = muzzlePoint - forward * 0.25f + view.right() * 0.03f;
    effects->EjectCase(port, view.right() * random.Range(1.2f, 1.8f) +
                                 view.up() * random.Range(1.4f, 2.0f) + forward * 0.3f);
  }
  PlaySound(fireSound);
  Animate("Fire");
  return true;
}

// Reads the count from the store first, as it may have changed since the weapon was drawn. Nothing
// is spent if there is no grenade or no eye.
bool WeaponBehavior::Throw() {
  SyncGrenadeCount();
  PlayerWeapons* weapons = owner.Get();
  const engine::Node* eye = weapons != nullptr ? weapons->cameraObj.Get() : nullptr;
  if (bulletsLeft <= 0 || eye == nullptr) {
    return false;
  }
  const float now = Now();
  lastShotTime = shootStartTime = releaseTime = now;

  // The store keeps the count: write the one left back at once.
  --bulletsLeft;
  if (engine::KeyValueStore* store = StoreOf(world())) {
    store->SetInt(kGrenadeCountKey, bulletsLeft);
  }

  const engine::Transform& view = eye->transform();
  const engine::Vector3 start = view.position() + view.forward() * 0.6f - view.up() * 0.1f;
  const engine::Prefab prefab = grenadePrefab.IsEmpty() ? GrenadePrefab() : grenadePrefab;
  engine::Node& thrown = engine::Instantiate(prefab, start, view.rotation());
  if (auto* grenade = thrown.GetComponent<Grenade>()) {
    // The grenade gets its values, and its thrower to ignore, before Throw sets it moving.
    grenade->damage = config.damage;
    grenade->blastRadius = config.blastRadius;
    grenade->fuseTime = config.fuseTime;
    grenade->effects = weapons->effects;
    grenade->explosionSound = explosionSound;
    if (FPSPlayer* player = weapons->player.Get()) {
      grenade->attacker = &player->node();
      grenade->IgnoreThrower(player->node());
    }
    grenade->Throw(view.forward() * config.throwSpeed + view.up() * 2.0f);
  }
  PlaySound(fireSound);
  Animate("Fire");
  return true;
}

// Rounds move only in FinishReload, so a reload that is cancelled costs nothing and gains nothing.
bool WeaponBehavior::StartReload() {
  if (IsThrown() || reloading || IsSwinging() || bulletsLeft >= config.magazine || ammo <= 0) {
    return false;
  }
  reloading = true;
  Schedule("Reload", config.reloadTime, [this] { FinishReload(); });
  PlaySound(reloadSound);
  if (engine::Animator* view = animator.Get(); view != nullptr && config.reloadTime > 0.0f) {
    // Stretches the animation to the reload's length: a 3 s animation over a 2 s reload plays at
    // 1.5.
    view->SetFloat("ReloadSpeed", reloadAnimSeconds / config.reloadTime);
  }
  Animate("Reload");
  return true;
}

// Takes what is missing or what is left, whichever is less. With a magazine of 30, 10 loaded and
// 15 in reserve, 20 are wanted and 15 taken, leaving 25 and 0.
void WeaponBehavior::FinishReload() {
  const int wanted = config.magazine - bulletsLeft;
  const int taken = std::min(wanted, ammo);
  bulletsLeft += taken;
  ammo -= taken;
  reloading = false;
}

void WeaponBehavior::CancelReload() {
  // Without this the timer would still fill the magazine after the weapon was put away.
  CancelScheduled("Reload");
  reloading = false;
}

// Starts the swing and schedules the blow for the fraction kMeleeStrikeAt of its duration. Until
// the swing ends, Tick passes over firing and reloading.
bool WeaponBehavior::StartMelee() {
  if (!haveWeapon || IsThrown() || reloading || IsSwinging() || !IsReady()) {
    return false;
  }
  const float swingTime = config.meleeSwingTime;
  swingEndTime_ = Now() + swingTime;
  meleeSwingDelay = swingTime;
  Schedule("MeleeStrike", swingTime * kMeleeStrikeAt, [this] { LandMelee(); });
  PlaySound(meleeSwingSound);
  if (engine::Animator* view = animator.Get()) {
    view->SetFloat("MeleeSpeed", meleeAnimSeconds / swingTime);
  }
  Animate(meleeTrigger);
  return true;
}

// Runs from the timer, so the owner and eye are looked up again. A miss ends here, without hit
// sound or kick.
void WeaponBehavior::LandMelee() {
  PlayerWeapons* weapons = owner.Get();
  const engine::Node* eye = weapons != nullptr ? weapons->cameraObj.Get() : nullptr;
  if (eye == nullptr) {
    return;
  }
  // The aim at the moment the swing lands, not where it was when the button went down.
  MeleeSwing swing;
  swing.origin = eye->transform().position();
  swing.direction = eye->transform().forward();
  swing.range = config.meleeRange;
  swing.damage = config.meleeDamage;
  swing.mask = kPlayerBulletMask;
  const MeleeStrikeResult result =
      MeleeStrike(engine::PhysicsWorld::Of(world()), swing, PlayerShooter(*weapons, swing.origin));
  if (!result.hit) {
    return;
  }
  if (ShotEffects* effects = weapons->effects.Get()) {
    effects->Strike(result.point, result.normal, result.surface, meleeHitSound);
  }
  if (CamAndWeapAnims* anims = weapons->camAnims.Get()) {
    anims->Kick({0.0f, -1.5f, 2.0f});  // the blow jars the view
  }
}

void WeaponBehavior::EndMelee() {
  CancelScheduled("MeleeStrike");
  meleeSwingDelay = 0.0f;
}

// Restarts the wait that IsReady measures. An automatic weapon with the trigger still held fires
// once that wait is over, since Tick asks it for no fresh press.
void WeaponBehavior::Draw() {
  drawnTime = Now();
  fireWasHeld_ = true;  // a trigger held through the switch does not fire a semi-automatic
  if (IsThrown()) {
    SyncGrenadeCount();
  }
}

// Both timers are cancelled, so neither a reload nor a blow can complete from a weapon no longer
// in hand.
void WeaponBehavior::Holster() {
  CancelReload();
  EndMelee();
  Animate("Lower");
}

void WeaponBehavior::PlaySound(const engine::AudioClipRef& clip) {
  if (engine::AudioSource* source = audioSource.Get(); source != nullptr && clip) {
    source->PlayOneShot(clip);
  }
}

// An animator without a controller is passed over, so a weapon without animations still works.
void WeaponBehavior::Animate(const char* trigger) {
  if (engine::Animator* view = animator.Get(); view != nullptr && view->controller()) {
    view->SetTrigger(trigger);
  }
}

}  // namespace kit
