#pragma once

#include <functional>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "kit/Layers.h"
#include "kit/UpdateOrder.h"
#include "kit/damage/DamageInfo.h"

namespace kit {

// What an NPC fires at. The first shot goes at aimPoint; later shots of the burst follow
// aimPointNow (a moving target) and stop as soon as keepFiring answers false (the target
// died or is no longer the NPC's). Either may be left empty: a fixed point, a full burst.
struct FireOrder {
  engine::Vector3 aimPoint{0.0f};  // metres, world
  std::function<engine::Vector3()> aimPointNow;
  std::function<bool()> keepFiring;
};

// An NPC's weapon: hit-scan bursts from the muzzle with an aim error that grows with the
// distance, a fire rate, a magazine and reloading. Its shots damage whatever Damageable they
// strike (never the shooter's own colliders); a hit the player's body takes also raises
// onPlayerHit.
class NPCAttack : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateAI; }

  float damage = 5.0f;  // hit points per hit
  // When set, damage becomes this every time the component is enabled (a mode's fixed damage
  // that overrides whatever the spawner gave).
  std::optional<float> damageOnEnable;

  float fireRate = 0.12f;     // seconds between two shots
  int burstShots = 3;         // shots every burst has
  int maximumExtraShots = 3;  // a burst adds a random 0 .. this many
  int magazineSize = 30;      // rounds
  float reloadTime = 2.0f;    // seconds
  // Metres of aim error per metre from the muzzle to the aim point: a fixed cone, so misses
  // grow with the distance.
  float inaccuracy = 0.03f;
  float range = 200.0f;  // metres
  engine::LayerMask hitMask = kNpcBulletMask;

  engine::Handle<engine::Node> muzzle;  // where shots leave, along the barrel; own node if unset
  engine::AudioClipRef shotSound;
  engine::AudioClipRef reloadSound;
  float shotVolume = 1.0f;       // [0, 1]
  bool muzzleFlash = true;       // a burst of flash particles and a brief light at the muzzle
  float flashLightRange = 4.0f;  // metres

  // The player's body took a hit, after its damage was applied: the damage as dealt. Hits
  // while the player is invulnerable or dead raise nothing.
  engine::EventList<const DamageInfo&> onPlayerHit;
  // Every shot: where it left and where it ended (the hit, or the end of its range).
  engine::EventList<engine::Vector3, engine::Vector3> onShot;

  // Fires one shot at once and goes on with a burst, one shot per fireRate, until the burst's
  // shots are out, the order says stop, or the magazine is empty (then it reloads). Fires
  // nothing and answers false while reloading, during a burst, or sooner than fireRate after
  // the last shot.
  bool Fire(const FireOrder& order);
  bool IsReady() const;
  bool isReloading() const;
  bool isBursting() const { return bursting_; }
  int ammo() const;  // rounds in the magazine, counting a finished reload

  // The team member this NPC stands for.
  void SetID(int id) { id_ = id; }
  int GetID() const { return id_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine Burst(FireOrder order, int shots);
  void Shoot(engine::Vector3 aimPoint);
  const engine::RaycastHit* FirstHitBeyondSelf(const std::vector<engine::RaycastHit>& hits) const;
  void HitTarget(const engine::RaycastHit& hit, engine::Vector3 origin, engine::Vector3 direction);
  void ShowMuzzleFlash();
  void RefillIfReloaded();
  double Now() const;

  engine::Handle<engine::AudioSource> audioSource_;
  engine::Handle<engine::ParticleSystem> flashParticles_;
  engine::Handle<engine::Light> flashLight_;
  double flashLightOffAt_ = 0.0;  // scaled seconds
  double nextShotAt_ = 0.0;       // scaled seconds
  double reloadEndsAt_ = 0.0;     // scaled seconds
  int ammo_ = 0;
  bool bursting_ = false;
  int id_ = 0;
};

}  // namespace kit
