#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "kit/Layers.h"
#include "kit/weapons/ImpactSurface.h"

namespace engine {
class DecalSet;
class Light;
class ParticleSystem;
}  // namespace engine

namespace kit {

class CamAndWeapAnims;
class Fragments;

// Muzzle flashes and smoke, tracers, spent cases, impacts, the marks bullets leave and grenade
// blasts for the player's weapons, from small pools of particle systems below this node that
// are moved and replayed, so a shot makes no nodes. Each effect node has a 3D audio source, so
// an impact is heard from where it happened.
class ShotEffects : public engine::Component {
 public:
  static constexpr int kPoolSize = 8;
  static constexpr float kTracerSpeed = 400.0f;  // metres per second

  // Bullet impacts, one clip per surface; earth, sand or snow without a clip of its own
  // sounds as hard ground.
  engine::AudioClipRef hardImpactSound;
  engine::AudioClipRef metalImpactSound;
  engine::AudioClipRef woodImpactSound;
  engine::AudioClipRef fleshImpactSound;
  engine::AudioClipRef dirtImpactSound;
  engine::AudioClipRef sandImpactSound;
  engine::AudioClipRef snowImpactSound;
  // Scaled seconds that must pass before a surface's impact sound plays again. A shotgun's
  // pellets land in one frame and would stack into one loud crack; one sound per shot reads
  // better. 50 ms still lets the fastest automatic (65 ms between rounds) sound every hit.
  float impactSoundInterval = 0.05f;

  // Bullet holes and scorch marks: at most this many lie about at once (the oldest goes first),
  // each for `markSeconds` (scaled), fading out over its last two.
  int markCapacity = 48;
  float markSeconds = 20.0f;
  // What a blast's scorch mark and the spent cases land on: the scenery, not the characters.
  engine::LayerMask groundMask =
      kPlayerBulletMask & ~(engine::LayerBit(kNpcLayer) | engine::LayerBit(kPlayerLayer));

  // The camera's animations, which a blast shakes: by up to blastShakeDegrees right at it,
  // less with distance, none from blastShakeRange (metres) on, over blastShakeSeconds.
  engine::Handle<CamAndWeapAnims> camAnims;
  float blastShakeDegrees = 5.0f;
  float blastShakeRange = 25.0f;
  float blastShakeSeconds = 0.9f;

  // A flash and a wisp of smoke at the barrel's end, and its light on what is round it.
  void MuzzleFlash(engine::Vector3 position, engine::Vector3 direction);
  void Tracer(engine::Vector3 from, engine::Vector3 to);
  // A spent case thrown out of the gun at `velocity` (metres per second).
  void EjectCase(engine::Vector3 position, engine::Vector3 velocity);
  // A bullet's hit: sparks, dust and chips off stone, sparks off metal, splinters off wood, a
  // spray of earth, sand or snow, or a puff of blood off flesh; and the surface's impact sound
  // unless one played just now.
  void Impact(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface);
  // The hole a bullet leaves in scenery (nothing on flesh), which fades after a while.
  void Mark(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface);
  // A melee hit: the same particles, with the swing's own sound, always heard.
  void Strike(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface,
              const engine::AudioClipRef& sound);
  // A grenade's blast: a fireball with its flash of light, a column of smoke, sparks, debris
  // and dust, a scorch mark on the ground below, a shake of the camera by its distance, and
  // the bang from the blast's own spot.
  void Explosion(engine::Vector3 centre, const engine::AudioClipRef& sound);

  const engine::DecalSet* marks() const { return marks_.Get(); }
  const Fragments* cases() const { return cases_.Get(); }

 protected:
  void Awake() override;

 private:
  // Every kind of particle effect, each with its own pool (kEffects in the .cpp).
  enum class Effect {
    Flash,
    MuzzleSmoke,
    Tracer,
    Sparks,
    Dust,
    Chips,
    Splinters,
    Dirt,
    Sand,
    Snow,
    Blood,
    BloodSpray,
    Fireball,
    BlastSmoke,
    BlastSparks,
    BlastDebris,
    BlastDust,
  };
  static constexpr size_t kEffectCount = static_cast<size_t>(Effect::BlastDust) + 1;

  using Pool = std::vector<engine::Handle<engine::ParticleSystem>>;
  struct RoundRobin {
    Pool systems;
    size_t next = 0;
  };

  void MakePool(Effect effect);
  RoundRobin& PoolOf(Effect effect) { return pools_[static_cast<size_t>(effect)]; }
  static engine::ParticleSystem* Take(RoundRobin& pool);
  static void Place(engine::ParticleSystem& system, engine::Vector3 position,
                    engine::Vector3 direction);
  // Plays the particles of a hit; returns the system whose source is to sound it.
  engine::ParticleSystem* ShowImpact(engine::Vector3 point, engine::Vector3 normal,
                                     ImpactSurface surface);
  engine::ParticleSystem* Replay(Effect effect, engine::Vector3 point, engine::Vector3 normal);
  static void PlayFrom(engine::ParticleSystem* system, const engine::AudioClipRef& sound);
  const engine::AudioClipRef& ImpactSound(ImpactSurface surface) const;
  // Turns a light on for `seconds` (scaled).
  void Flash(engine::Light* light, const std::string& timer, double seconds);
  void ShakeCamera(engine::Vector3 centre);

  std::array<RoundRobin, kEffectCount> pools_;
  std::vector<engine::Handle<engine::Light>> flashLights_;  // one per flash
  size_t nextFlashLight_ = 0;
  engine::Handle<engine::Light> blastLight_;
  engine::Handle<engine::DecalSet> marks_;
  engine::Handle<Fragments> cases_;
  // When each surface's impact sound last played, scaled seconds.
  std::array<float, kImpactSurfaceCount> lastImpactSound_ = NeverPlayed();
  static std::array<float, kImpactSurfaceCount> NeverPlayed() {
    std::array<float, kImpactSurfaceCount> times;
    times.fill(-std::numeric_limits<float>::infinity());
    return times;
  }
};

}  // namespace kit
