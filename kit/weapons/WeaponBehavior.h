#pragma once

#include <limits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "kit/UpdateOrder.h"
#include "kit/weapons/HitScan.h"
#include "kit/weapons/WeaponConfig.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace kit {

class PlayerWeapons;

// One of the player's weapons, a child of the weapon holder: its magazine and reserve,
// reloading, fire rate and spread, either hit-scan bullets or a thrown grenade, and the melee
// swing of a gun's butt or grip. The weapon set tells the current weapon each frame what the
// trigger and the melee button do (Tick); the other weapons wait, hidden.
class WeaponBehavior : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateWeapons; }

  // How fast the spread from firing settles back, degrees per second.
  static constexpr float kSpreadRecovery = 8.0f;

  WeaponConfig config;
  bool haveWeapon = false;  // the player carries it

  // State (read by the camera, the NPCs and the heads-up display).
  int bulletsLeft = 0;  // rounds in the magazine; for a grenade, grenades left
  int ammo = 0;         // rounds in reserve
  bool reloading = false;
  float readyTime = 0.4f;  // seconds from being taken out to ready (the config's draw time)
  float drawnTime = 0.0f;  // scaled seconds when it was last taken out
  float shootStartTime = -std::numeric_limits<float>::infinity();  // when a burst began
  float lastShotTime = -std::numeric_limits<float>::infinity();
  float releaseTime = -std::numeric_limits<float>::infinity();  // when a grenade left the hand
  // Seconds left of the melee swing under way, 0 when none is: the weapon neither fires nor
  // reloads meanwhile, and the camera treats the player as busy and not aiming.
  float meleeSwingDelay = 0.0f;
  bool scopeForcesFirstPerson = false;  // aims through a scope, so third person gives way
  float bloom = 0.0f;                   // degrees of spread added by recent shots

  // Set up by the builder.
  engine::Handle<engine::Node> viewModel;     // shown while this weapon is out in first person
  engine::Handle<engine::Animator> animator;  // the view model's, with Fire/Reload triggers
  engine::Handle<engine::Node> muzzle;
  engine::Handle<engine::AudioSource> audioSource;
  engine::AudioClipRef fireSound;
  engine::AudioClipRef reloadSound;
  engine::AudioClipRef emptySound;
  engine::AudioClipRef explosionSound;   // thrown weapons
  engine::AudioClipRef meleeSwingSound;  // the swoosh, on the weapon's own source
  engine::AudioClipRef meleeHitSound;    // where the swing lands
  engine::Prefab grenadePrefab;          // thrown weapons: the grenade body (see GrenadePrefab)
  float reloadAnimSeconds = 2.0f;        // length of the view model's reload at speed 1
  float meleeAnimSeconds = 0.6f;         // length of the view model's swing at speed 1
  const char* meleeTrigger = "Melee";    // the view model's swing: "Melee" (butt) or "Whip"
  // Where the weapon holder goes while aiming, metres in camera space: the offset that brings
  // this weapon's sights onto the eye's line (worked out from the model by the builder).
  engine::Vector3 aimPosition{-0.14f, 0.07f, -0.08f};

  // Fills the weapon from its config: full magazine and reserve, grenades from the store.
  void Configure(const WeaponConfig& weaponConfig);
  const std::string& weaponName() const { return config.name; }
  bool IsThrown() const { return config.weaponClass == WeaponClass::Grenade; }

  // Out long enough to use.
  bool IsReady() const;
  // Spread now, degrees: grows with recent shots and with moving, shrinks while aiming.
  float CurrentSpread() const;

  struct Trigger {
    bool fireHeld = false;
    bool reloadPressed = false;
    bool meleePressed = false;
  };
  // One frame as the current weapon.
  void Tick(const Trigger& trigger);
  // Fires one shot (or throws) now if it may: ready, loaded, not reloading, the fire rate
  // allows. Returns whether it fired.
  bool Fire();
  bool StartReload();
  void CancelReload();
  // Swings the weapon if it may: a gun (not a thrown weapon), ready, not reloading, not
  // swinging already. The swing lands once, kMeleeStrikeAt of the way through it.
  bool StartMelee();
  bool IsSwinging() const { return meleeSwingDelay > 0.0f; }
  // Taken out (or put away): the weapon set calls these on a switch.
  void Draw();
  void Holster();
  // Grenades: takes the count from the store, which pickups and rewards add to.
  void SyncGrenadeCount();
  // Thrown weapons: throws one now if any is left, ready or not (the off-hand throw).
  bool Throw();
  // Sets a trigger of the view model's animator, if it has one ("Fire", "Reload", "Melee",
  // "Lower", "Raise").
  void Animate(const char* trigger);

  engine::Handle<PlayerWeapons> owner;  // set by the weapon set

 protected:
  void Update() override;

 private:
  bool FireBullets();
  void FinishReload();
  void LandMelee();
  void EndMelee();
  void PlaySound(const engine::AudioClipRef& clip);

  bool fireWasHeld_ = false;
  float swingEndTime_ = 0.0f;  // scaled seconds
};

}  // namespace kit
