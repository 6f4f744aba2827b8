#include "kit/effects/ParticlePresets.h"

namespace kit {

using engine::ParticleBlend;
using engine::ParticleSettings;
using engine::ParticleShape;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

// A burst that plays once and ends by itself.
ParticleSettings Burst(int count, ParticleShape shape, ParticleBlend blend) {
  ParticleSettings burst;
  burst.duration = 0.1f;
  burst.looping = false;
  burst.emissionRate = 0.0f;
  burst.bursts = {{0.0f, count}};
  burst.shape = shape;
  burst.blend = blend;
  return burst;
}

// Puffs of matter that grow, drift and thin out.
ParticleSettings Puff(int count, Vector4 colour, float size, float lifetime) {
  ParticleSettings puff = Burst(count, ParticleShape::Smoke, ParticleBlend::Alpha);
  puff.lifetime = lifetime;
  puff.lifetimeSpread = 0.3f;
  puff.speed = 0.9f;
  puff.speedSpread = 0.5f;
  puff.coneAngle = 45.0f;
  puff.gravity = {0.0f, 0.15f, 0.0f};
  puff.drag = 2.0f;
  puff.startSize = size * 0.3f;
  puff.endSize = size;
  puff.sizeSpread = 0.3f;
  puff.startColour = colour;
  puff.endColour = Vector4(Vector3(colour) * 1.1f, 0.0f);
  puff.spin = 30.0f;
  return puff;
}

// Solid bits flung out of a hit that fall fast.
ParticleSettings Flecks(int count, Vector4 colour, float size, float speed) {
  ParticleSettings flecks = Burst(count, ParticleShape::Chunk, ParticleBlend::Alpha);
  flecks.lifetime = 0.7f;
  flecks.lifetimeSpread = 0.3f;
  flecks.speed = speed;
  flecks.speedSpread = 0.6f;
  flecks.coneAngle = 40.0f;
  flecks.gravity = kGravity;
  flecks.drag = 0.4f;
  flecks.startSize = size;
  flecks.endSize = size * 0.8f;
  flecks.sizeSpread = 0.5f;
  flecks.startColour = colour;
  flecks.midColour = colour;
  flecks.midTime = 0.8f;
  flecks.endColour = Vector4(Vector3(colour), 0.0f);
  flecks.spin = 720.0f;
  return flecks;
}

}  // namespace

ParticleSettings MuzzleFlashParticles() {
  ParticleSettings flash = Burst(3, ParticleShape::Flare, ParticleBlend::Additive);
  flash.duration = 0.05f;
  flash.lifetime = 0.05f;
  flash.lifetimeSpread = 0.3f;
  flash.speed = 2.0f;
  flash.speedSpread = 0.5f;
  flash.coneAngle = 10.0f;
  flash.startSize = 0.32f;
  flash.endSize = 0.12f;
  flash.sizeSpread = 0.3f;
  flash.startColour = {1.0f, 0.92f, 0.6f, 1.0f};
  flash.endColour = {1.0f, 0.5f, 0.12f, 0.0f};
  return flash;
}

ParticleSettings MuzzleSmokeParticles() {
  ParticleSettings smoke = Puff(3, {0.72f, 0.72f, 0.70f, 0.35f}, 0.45f, 0.9f);
  smoke.speed = 0.8f;
  smoke.coneAngle = 20.0f;
  smoke.gravity = {0.0f, 0.5f, 0.0f};
  return smoke;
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
  ParticleSettings sparks = Burst(14, ParticleShape::Spark, ParticleBlend::Additive);
  sparks.lifetime = 0.35f;
  sparks.lifetimeSpread = 0.5f;
  sparks.speed = 6.0f;
  sparks.speedSpread = 0.6f;
  sparks.coneAngle = 60.0f;
  sparks.gravity = kGravity;
  sparks.stretch = 0.025f;
  sparks.startSize = 0.03f;
  sparks.endSize = 0.015f;
  sparks.startColour = {1.0f, 0.92f, 0.6f, 1.0f};
  sparks.endColour = {1.0f, 0.35f, 0.05f, 0.0f};
  return sparks;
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
  ParticleSettings sand = Puff(7, {0.82f, 0.72f, 0.54f, 0.65f}, 0.7f, 1.1f);
  sand.speed = 1.6f;
  sand.coneAngle = 30.0f;
  sand.gravity = {0.0f, -0.6f, 0.0f};  // it settles
  return sand;
}

ParticleSettings SnowParticles() {
  ParticleSettings snow = Puff(8, {0.95f, 0.97f, 1.0f, 0.8f}, 0.75f, 1.2f);
  snow.speed = 1.4f;
  snow.coneAngle = 40.0f;
  snow.gravity = {0.0f, -0.4f, 0.0f};
  return snow;
}

ParticleSettings BloodPuffParticles() {
  ParticleSettings blood = Puff(6, {0.45f, 0.03f, 0.03f, 0.85f}, 0.35f, 0.45f);
  blood.speed = 1.2f;
  blood.coneAngle = 50.0f;  // about the node's forward: face it out of the wound
  blood.gravity = {0.0f, -2.0f, 0.0f};
  blood.endColour = {0.3f, 0.02f, 0.02f, 0.0f};
  return blood;
}

ParticleSettings BloodSprayParticles() {
  ParticleSettings spray = Burst(10, ParticleShape::Spark, ParticleBlend::Alpha);
  spray.lifetime = 0.5f;
  spray.lifetimeSpread = 0.3f;
  spray.speed = 3.0f;
  spray.speedSpread = 0.6f;
  spray.coneAngle = 35.0f;
  spray.gravity = kGravity;
  spray.stretch = 0.03f;
  spray.startSize = 0.035f;
  spray.endSize = 0.025f;
  spray.startColour = {0.5f, 0.02f, 0.02f, 1.0f};
  spray.endColour = {0.35f, 0.01f, 0.01f, 0.0f};
  return spray;
}

ParticleSettings ExplosionParticles() {
  ParticleSettings fire = Burst(26, ParticleShape::Flame, ParticleBlend::Additive);
  fire.duration = 0.15f;
  fire.bursts = {{0.0f, 26}, {0.05f, 14}};
  fire.lifetime = 0.6f;
  fire.lifetimeSpread = 0.4f;
  fire.speed = 7.0f;
  fire.speedSpread = 0.6f;
  fire.coneAngle = 180.0f;
  fire.emitRadius = 0.5f;
  fire.gravity = {0.0f, 4.0f, 0.0f};  // hot gas rises
  fire.drag = 5.0f;
  fire.startSize = 1.3f;
  fire.endSize = 3.4f;
  fire.sizeSpread = 0.35f;
  fire.startColour = {1.0f, 0.95f, 0.75f, 1.0f};
  fire.midColour = {1.0f, 0.5f, 0.12f, 0.85f};
  fire.midTime = 0.35f;
  fire.endColour = {0.3f, 0.08f, 0.02f, 0.0f};
  fire.spin = 90.0f;
  fire.maxParticles = 64;
  return fire;
}

ParticleSettings BlastSmokeParticles() {
  ParticleSettings smoke = Puff(16, {0.22f, 0.21f, 0.2f, 0.0f}, 4.5f, 2.4f);
  // It billows out of the fireball as that burns away: thin at first, then thick.
  smoke.duration = 0.4f;
  smoke.bursts = {{0.08f, 10}, {0.25f, 8}};
  smoke.lifetimeSpread = 0.12f;
  smoke.speed = 2.8f;
  smoke.coneAngle = 55.0f;
  smoke.emitRadius = 0.7f;
  smoke.gravity = {0.0f, 1.4f, 0.0f};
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
  ParticleSettings dust = Puff(14, {0.58f, 0.53f, 0.46f, 0.45f}, 2.6f, 1.8f);
  dust.speed = 7.0f;
  dust.coneAngle = 88.0f;  // out along the ground as much as up
  dust.gravity = {0.0f, 0.2f, 0.0f};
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
