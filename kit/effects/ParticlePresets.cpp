#include "kit/effects/ParticlePresets.h"

namespace kit {

using engine::ParticleBlend;
using engine::ParticleSettings;
using engine::ParticleShape;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

// How a burst's particles leave and fly: lifetime (seconds) and its spread, speed (metres per
// second) and its spread, the cone about the node's forward (degrees), gravity and drag.
struct Motion {
  float lifetime, lifetimeSpread, speed, speedSpread, coneAngle;
  Vector3 gravity{0.0f};
  float drag = 0.0f;
};

// How they look: size across (metres) at birth and death and its spread, colour at birth and
// death.
struct Look {
  float startSize, endSize, sizeSpread;
  Vector4 startColour, endColour;
};

// A burst that plays once and ends by itself.
ParticleSettings Burst(int count, ParticleShape shape, ParticleBlend blend, const Motion& motion,
                       const Look& look) {
  ParticleSettings burst;
  burst.duration = 0.1f;
  burst.looping = false;
  burst.emissionRate = 0.0f;
  burst.bursts = {{0.0f, count}};
  burst.shape = shape;
  burst.blend = blend;
  burst.lifetime = motion.lifetime;
  burst.lifetimeSpread = motion.lifetimeSpread;
  burst.speed = motion.speed;
  burst.speedSpread = motion.speedSpread;
  burst.coneAngle = motion.coneAngle;
  burst.gravity = motion.gravity;
  burst.drag = motion.drag;
  burst.startSize = look.startSize;
  burst.endSize = look.endSize;
  burst.sizeSpread = look.sizeSpread;
  burst.startColour = look.startColour;
  burst.endColour = look.endColour;
  return burst;
}

// How a puff leaves: speed (metres per second), cone (degrees) and the pull upwards on it
// (metres per second²; below 0 it settles).
struct Drift {
  float speed = 0.9f;
  float coneAngle = 45.0f;
  float rise = 0.15f;
};

// Sparks or droplets drawn as streaks `stretch` seconds of travel long.
ParticleSettings Streaks(int count, ParticleBlend blend, const Motion& motion, const Look& look,
                         float stretch) {
  ParticleSettings streaks = Burst(count, ParticleShape::Spark, blend, motion, look);
  streaks.stretch = stretch;
  return streaks;
}

// Puffs of matter that grow, drift and thin out.
ParticleSettings Puff(int count, Vector4 colour, float size, float lifetime, Drift drift = {}) {
  ParticleSettings puff =
      Burst(count, ParticleShape::Smoke, ParticleBlend::Alpha,
            {lifetime, 0.3f, drift.speed, 0.5f, drift.coneAngle, {0.0f, drift.rise, 0.0f}, 2.0f},
            {size * 0.3f, size, 0.3f, colour, Vector4(Vector3(colour) * 1.1f, 0.0f)});
  puff.spin = 30.0f;
  return puff;
}

// Solid bits flung out of a hit that fall fast.
ParticleSettings Flecks(int count, Vector4 colour, float size, float speed) {
  ParticleSettings flecks =
      Burst(count, ParticleShape::Chunk, ParticleBlend::Alpha,
            {0.7f, 0.3f, speed, 0.6f, 40.0f, kGravity, 0.4f},
            {size, size * 0.8f, 0.5f, colour, Vector4(Vector3(colour), 0.0f)});
  flecks.midColour = colour;
  flecks.midTime = 0.8f;
  flecks.spin = 720.0f;
  return flecks;
}

}  // namespace

ParticleSettings MuzzleFlashParticles() {
  ParticleSettings flash =
      Burst(3, ParticleShape::Flare, ParticleBlend::Additive, {0.05f, 0.3f, 2.0f, 0.5f, 10.0f},
            {0.32f, 0.12f, 0.3f, {1.0f, 0.92f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.12f, 0.0f}});
  flash.duration = 0.05f;
  return flash;
}

ParticleSettings MuzzleSmokeParticles() {
  return Puff(3, {0.72f, 0.72f, 0.70f, 0.35f}, 0.45f, 0.9f, {0.8f, 20.0f, 0.5f});
}

ParticleSettings TracerParticles(float speed) {
  ParticleSettings tracer;
  tracer.looping = false;
  tracer.playOnStart = false;
  tracer.emissionRate = 0.0f;
  tracer.speed = speed;
  tracer.coneAngle = 0.0f;
  tracer.shape = ParticleShape::Spark;
  tracer.stretch = 3.5f / speed;  // a 3.5 m streak
  tracer.startSize = 0.05f;
  tracer.endSize = 0.04f;
  tracer.startColour = {1.0f, 0.9f, 0.6f, 1.0f};
  tracer.endColour = {1.0f, 0.75f, 0.35f, 0.7f};
  tracer.maxParticles = 4;
  return tracer;
}

ParticleSettings SparkParticles() {
  return Streaks(14, ParticleBlend::Additive, {0.35f, 0.5f, 6.0f, 0.6f, 60.0f, kGravity},
                 {0.03f, 0.015f, 0.0f, {1.0f, 0.92f, 0.6f, 1.0f}, {1.0f, 0.35f, 0.05f, 0.0f}},
                 0.025f);
}

ParticleSettings DustParticles() {
  return Puff(6, {0.62f, 0.6f, 0.56f, 0.6f}, 0.6f, 0.9f);
}

ParticleSettings ChipParticles() {
  return Flecks(7, {0.5f, 0.49f, 0.46f, 1.0f}, 0.035f, 3.0f);
}

ParticleSettings SplinterParticles() {
  ParticleSettings splinters = Flecks(8, {0.62f, 0.45f, 0.25f, 1.0f}, 0.04f, 3.0f);
  splinters.stretch = 0.02f;  // long and thin
  return splinters;
}

ParticleSettings DirtParticles() {
  ParticleSettings dirt = Flecks(12, {0.33f, 0.26f, 0.17f, 1.0f}, 0.04f, 3.5f);
  dirt.coneAngle = 30.0f;
  return dirt;
}

ParticleSettings SandParticles() {
  return Puff(7, {0.82f, 0.72f, 0.54f, 0.65f}, 0.7f, 1.1f, {1.6f, 30.0f, -0.6f});  // it settles
}

ParticleSettings SnowParticles() {
  return Puff(8, {0.95f, 0.97f, 1.0f, 0.8f}, 0.75f, 1.2f, {1.4f, 40.0f, -0.4f});
}

ParticleSettings BloodPuffParticles() {
  // About the node's forward: face it out of the wound.
  ParticleSettings blood =
      Puff(6, {0.45f, 0.03f, 0.03f, 0.85f}, 0.35f, 0.45f, {1.2f, 50.0f, -2.0f});
  blood.endColour = {0.3f, 0.02f, 0.02f, 0.0f};
  return blood;
}

ParticleSettings BloodSprayParticles() {
  return Streaks(10, ParticleBlend::Alpha, {0.5f, 0.3f, 3.0f, 0.6f, 35.0f, kGravity},
                 {0.035f, 0.025f, 0.0f, {0.5f, 0.02f, 0.02f, 1.0f}, {0.35f, 0.01f, 0.01f, 0.0f}},
                 0.03f);
}

ParticleSettings ExplosionParticles() {
  // Hot gas rises.
  ParticleSettings fire =
      Burst(26, ParticleShape::Flame, ParticleBlend::Additive,
            {0.6f, 0.4f, 7.0f, 0.6f, 180.0f, {0.0f, 4.0f, 0.0f}, 5.0f},
            {1.3f, 3.4f, 0.35f, {1.0f, 0.95f, 0.75f, 1.0f}, {0.3f, 0.08f, 0.02f, 0.0f}});
  fire.duration = 0.15f;
  fire.bursts = {{0.0f, 26}, {0.05f, 14}};
  fire.emitRadius = 0.5f;
  fire.midColour = {1.0f, 0.5f, 0.12f, 0.85f};
  fire.midTime = 0.35f;
  fire.spin = 90.0f;
  fire.maxParticles = 64;
  return fire;
}

ParticleSettings BlastSmokeParticles() {
  ParticleSettings smoke = Puff(16, {0.22f, 0.21f, 0.2f, 0.0f}, 4.5f, 2.4f, {2.8f, 55.0f, 1.4f});
  // It billows out of the fireball as that burns away: thin at first, then thick.
  smoke.duration = 0.4f;
  smoke.bursts = {{0.08f, 10}, {0.25f, 8}};
  smoke.lifetimeSpread = 0.12f;
  smoke.emitRadius = 0.7f;
  smoke.drag = 1.6f;
  smoke.startSize = 1.4f;
  smoke.midColour = {0.27f, 0.26f, 0.24f, 0.7f};
  smoke.midTime = 0.2f;
  smoke.endColour = {0.5f, 0.48f, 0.45f, 0.0f};
  return smoke;
}

ParticleSettings BlastSparkParticles() {
  ParticleSettings sparks = SparkParticles();
  sparks.bursts = {{0.0f, 40}};
  sparks.lifetime = 0.8f;
  sparks.speed = 14.0f;
  sparks.coneAngle = 180.0f;
  sparks.drag = 1.0f;
  sparks.stretch = 0.035f;
  sparks.startSize = 0.06f;
  sparks.maxParticles = 64;
  return sparks;
}

ParticleSettings BlastDebrisParticles() {
  ParticleSettings debris = Flecks(30, {0.36f, 0.32f, 0.27f, 1.0f}, 0.12f, 9.0f);
  debris.lifetime = 1.4f;
  debris.lifetimeSpread = 0.3f;
  debris.coneAngle = 65.0f;
  debris.sizeSpread = 0.7f;
  return debris;
}

ParticleSettings BlastDustParticles() {
  // Out along the ground as much as up.
  ParticleSettings dust = Puff(14, {0.58f, 0.53f, 0.46f, 0.45f}, 2.6f, 1.8f, {7.0f, 88.0f, 0.2f});
  dust.drag = 3.0f;
  dust.startSize = 0.4f;
  return dust;
}

ParticleSettings PickupGlowParticles(Vector4 colour) {
  ParticleSettings glow;
  glow.duration = 1.0f;
  glow.looping = true;
  glow.emissionRate = 8.0f;
  glow.lifetime = 1.2f;
  glow.lifetimeSpread = 0.2f;
  glow.speed = 0.4f;
  glow.speedSpread = 0.3f;
  glow.coneAxis = engine::kVectorUp;
  glow.coneAngle = 20.0f;
  glow.emitRadius = 0.25f;
  glow.startSize = 0.25f;
  glow.endSize = 0.05f;
  glow.startColour = colour;
  glow.endColour = Vector4(engine::Vector3(colour), 0.0f);
  glow.blend = ParticleBlend::Additive;
  glow.worldSpace = true;
  return glow;
}

}  // namespace kit
