#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

// Muzzle flashes, tracers and impacts for the player's shots, from small pools of particle
// systems below this node that are moved and replayed, so a shot makes no nodes.
class ShotEffects : public engine::Component {
 public:
  static constexpr int kPoolSize = 8;
  static constexpr float kTracerSpeed = 400.0f;  // metres per second

  void MuzzleFlash(engine::Vector3 position, engine::Vector3 direction);
  void Tracer(engine::Vector3 from, engine::Vector3 to);
  // Sparks and dust off a surface, or a puff of blood off a character.
  void Impact(engine::Vector3 point, engine::Vector3 normal, bool onCharacter);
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

  RoundRobin flashes_;
  RoundRobin tracers_;
  RoundRobin sparks_;
  RoundRobin dust_;
  RoundRobin blood_;
  RoundRobin blasts_;
};

}  // namespace kit
