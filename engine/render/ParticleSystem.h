#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

// How particles add to what is behind them.
enum class ParticleBlend {
  Additive,  // light: flashes, sparks, glows
  Alpha,     // matter: dust, smoke, spray
};

// What a sprite looks like: a cell of the renderer's sprite sheet, in white for its colour to
// tint.
enum class ParticleShape : uint8_t {
  SoftDisc,    // a glow, bright in the middle and gone at the rim
  Smoke,       // a ragged, billowing puff: smoke, dust, powder, mist
  Flare,       // a star of light with rays: muzzle flashes
  Spark,       // a hot point with a soft halo; stretched, a dash: sparks, tracers, droplets
  Chunk,       // a hard-edged fleck: chips, grit, splinters
  Flame,       // a ball of fire, tongues of flame round a brighter core
  BulletHole,  // a dark hole in a ring of broken surface, for decals
  Scorch,      // a blackened splash of soot, for decals
};
inline constexpr int kParticleShapeCount = 8;

// A number of particles let out at once, `time` seconds after the system starts playing.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

// What a particle system emits and how its particles move and fade. Colours are sRGB with
// alpha; sizes are metres across; times are scaled seconds.
struct ParticleSettings {
  float duration = 1.0f;  // one cycle of emission and bursts
  bool looping = true;    // else emission ends after one cycle
  bool playOnStart = true;
  float emissionRate = 10.0f;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 256;  // further particles are not emitted while this many live

  float lifetime = 1.0f;        // seconds
  float lifetimeSpread = 0.0f;  // fraction, [0, 1]: each particle lives lifetime × (1 ± this)
  float speed = 1.0f;           // metres per second at emission
  float speedSpread = 0.0f;     // fraction, [0, 1]
  Vector3 coneAxis{0.0f, 0.0f, 1.0f};  // node space; the node's forward by default
  float coneAngle = 25.0f;             // degrees about coneAxis; 180 emits all round
  float emitRadius = 0.0f;             // metres: particles start anywhere within this ball
  Vector3 gravity{0.0f};               // metres per second², world space
  float drag = 0.0f;                   // per second: speed lost in proportion to speed

  float startSize = 0.2f;  // metres across
  float endSize = 0.2f;
  float sizeSpread = 0.0f;  // fraction, [0, 1]: each particle is sized × (1 ± this)
  Vector4 startColour{1.0f};
  Vector4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
  // A colour on the way, at `midTime` through a particle's life ((0, 1); 0: none), for
  // fire that goes from white to orange to smoke.
  Vector4 midColour{1.0f};
  float midTime = 0.0f;
  float rotationSpread = 180.0f;  // degrees: particles start turned up to this either way
  float spin = 0.0f;              // degrees per second, either way at random

  ParticleBlend blend = ParticleBlend::Additive;
  ParticleShape shape = ParticleShape::SoftDisc;
  // Seconds of travel each sprite trails behind it, drawn as a streak along its velocity
  // (sparks, tracers); 0 draws round sprites.
  float stretch = 0.0f;
  bool worldSpace = true;  // particles stay where they were let out when the node moves
  uint32_t seed = 1;
};

// Emits and moves camera-facing soft sprites on the CPU, on scaled time (a paused game
// freezes them), after the frame's LateUpdate placements. The renderer draws each system
// in one call.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position{0.0f};  // world space, or the node's local space without worldSpace
    Vector3 velocity{0.0f};  // metres per second, in the same space
    float age = 0.0f;        // seconds
    float lifetime = 1.0f;   // seconds
    float rotation = 0.0f;   // degrees
    float spin = 0.0f;       // degrees per second
    float scale = 1.0f;      // of its size
  };

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings initial) : settings(std::move(initial)) {}

  ParticleSettings settings;

  // Starts (or restarts) a cycle of emission and bursts.
  void Play();
  // Ends emission; live particles run out their lives.
  void Stop();
  // Lets out `count` particles now, whether playing or not, thinned by the renderer's
  // particle density.
  void Emit(int count);
  void Clear() { particles_.clear(); }
  // Advances by `seconds` (scaled); the component does this itself every frame.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive: a system that is done can be destroyed.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Where a particle is drawn, how big and in what colour, at its point of life, and the
  // streak it trails in world space (zero for round sprites).
  Vector3 WorldPosition(const Particle& particle) const;
  Vector3 WorldTrail(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  Vector4 ColourOf(const Particle& particle) const;
  // Around every live particle, sizes included; empty with none.
  Bounds WorldBounds() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void EmitOne();

  std::vector<Particle> particles_;
  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  float playTime_ = 0.0f;      // seconds into the current cycle
  float emissionDebt_ = 0.0f;  // fractional particles owed by the emission rate
  float densityCarry_ = 0.0f;  // fractional particles owed after the renderer's density
  size_t nextBurst_ = 0;
};

}  // namespace engine
