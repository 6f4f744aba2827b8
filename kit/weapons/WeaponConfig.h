#pragma once

#include <string>

namespace kit {

// Kinds of weapon: each has its own view model and handling.
enum class WeaponClass { Pistol, Rifle, Shotgun, Smg, Sniper, Grenade };

// Share of a melee swing's time at which it lands: the view model's swing has the butt at
// full reach then.
inline constexpr float kMeleeStrikeAt = 0.25f;

// One weapon as the weapons data file describes it (content/data/weapons.json).
struct WeaponConfig {
  std::string name;  // also the store's ownership key and the catalogue's weapon name
  int index = 0;     // position in the player's weapon list; "selectedWeapon" holds it
  WeaponClass weaponClass = WeaponClass::Rifle;
  float damage = 20.0f;     // hit points per bullet (per pellet for a shotgun) up close
  float fireRate = 0.1f;    // seconds between shots
  bool automatic = true;    // fires while held; else once per press
  int magazine = 30;        // rounds per magazine
  int reserve = 120;        // rounds carried besides the magazine, at the start
  float reloadTime = 2.0f;  // seconds
  // Degrees off the aim, at rest and from the hip: the most a bullet may stray. The rifles'
  // and pistol's 0.6-1.0 keep a rested first round within 0.3-0.5 m of the aim at 30 m, so
  // a careful shot hits; the bloom per shot is what punishes spraying.
  float spread = 1.0f;
  float spreadPerShot = 0.4f;    // degrees added by each shot, settling back
  float maxSpread = 6.0f;        // degrees
  float range = 150.0f;          // metres a bullet reaches
  float falloffStart = 20.0f;    // metres: full damage up to here
  float minDamageFactor = 0.5f;  // share of the damage left at full range, [0, 1]
  int pellets = 1;               // bullets per shot
  float recoil = 1.0f;           // degrees the view kicks up per shot
  float zoomFov = 45.0f;         // field of view while aiming, degrees
  bool scoped = false;           // aims through a scope: forces first person
  bool silent = false;           // NPCs do not hear it
  float drawTime = 0.4f;         // seconds from being taken out to ready
  // The swing with the butt or the grip (not thrown weapons).
  float meleeDamage = 50.0f;    // hit points of one swing's hit, before a body part's multiplier
  float meleeRange = 2.0f;      // metres from the eye
  float meleeSwingTime = 0.6f;  // seconds from the press until the weapon can fire again
  // Thrown weapons only.
  float fuseTime = 3.0f;     // seconds from the throw to the blast
  float blastRadius = 6.0f;  // metres
  float throwSpeed = 14.0f;  // metres per second
};

// Hit points a bullet of `config` deals at `distance` metres: full up to falloffStart, then
// falling linearly to minDamageFactor of it at range; nothing beyond range.
float DamageAtDistance(const WeaponConfig& config, float distance);

// Share of the spread left while aiming: through a scope almost none, down the sights less than
// half.
float AimedSpreadFactor(const WeaponConfig& config);

// Hit points a blast of `damage` deals at `distance` metres from its centre: linearly from
// the full amount at the centre to nothing at `radius`.
float BlastDamageAtDistance(float damage, float radius, float distance);

}  // namespace kit
