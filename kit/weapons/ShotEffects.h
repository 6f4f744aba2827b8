#pragma once

#include <array>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/weapons/ImpactSurface.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

// Muzzle flashes, tracers and impacts for the player's shots, from small pools of particle
// systems below this node that are moved and replayed, so a shot makes no nodes. Each effect
// node has a 3D audio source, so an impact is heard from where it happened.
class ShotEffects : public engine::Component {
 public:
  static constexpr int kPoolSize = 8;
  static constexpr float kTracerSpeed = 400.0f;  // metres per second

  // Bullet impacts, one clip per surface.
  engine::AudioClipRef hardImpactSound;
  engine::AudioClipRef metalImpactSound;
  engine::AudioClipRef woodImpactSound;
  engine::AudioClipRef fleshImpactSound;
  // Scaled seconds that must pass before a surface's impact sound plays again. A shotgun's
  // pellets land in one frame and would stack into one loud crack; one sound per shot reads
  // better. 50 ms still lets the fastest automatic (65 ms between rounds) sound every hit.
  float impactSoundInterval = 0.05f;

  void MuzzleFlash(engine::Vector3 position, engine::Vector3 direction);
  void Tracer(engine::Vector3 from, engine::Vector3 to);
  // A bullet's hit: sparks and dust off a hard surface, sparks off metal, splinters off wood
  // or a puff of blood off flesh, and the surface's impact sound unless one played just now.
  void Impact(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface);
  // A melee hit: the same particles, with the swing's own sound, always heard.
  void Strike(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface,
              const engine::AudioClipRef& sound);
  // A fireball, with its bang from the blast's own spot.
  void Explosion(engine::Vector3 centre, const engine::AudioClipRef& sound);

 protected:
  void Awake() override;

 private:
  using Pool = std::vector<engine::Handle<engine::ParticleSystem>>;
  struct RoundRobin {
    Pool systems;
    size_t next = 0;
  };

  void MakePool(RoundRobin& pool, const char* name, int count, bool playOnce);
  static engine::ParticleSystem* Take(RoundRobin& pool);
  static void Place(engine::ParticleSystem& system, engine::Vector3 position,
                    engine::Vector3 direction);
  // Plays the particles of a hit; returns the system whose source is to sound it.
  engine::ParticleSystem* ShowImpact(engine::Vector3 point, engine::Vector3 normal,
                                     ImpactSurface surface);
  static engine::ParticleSystem* Replay(RoundRobin& pool, engine::Vector3 point,
                                        engine::Vector3 normal);
  static void PlayFrom(engine::ParticleSystem* system, const engine::AudioClipRef& sound);
  const engine::AudioClipRef& ImpactSound(ImpactSurface surface) const;

  RoundRobin flashes_;
  RoundRobin tracers_;
  RoundRobin sparks_;
  RoundRobin dust_;
  RoundRobin splinters_;
  RoundRobin blood_;
  RoundRobin blasts_;
  // When each surface's impact sound last played, scaled seconds.
  std::array<float, kImpactSurfaceCount> lastImpactSound_ = NeverPlayed();
  static std::array<float, kImpactSurfaceCount> NeverPlayed() {
    std::array<float, kImpactSurfaceCount> times;
    times.fill(-std::numeric_limits<float>::infinity());
    return times;
  }
};

}  // namespace kit
