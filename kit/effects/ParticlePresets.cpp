#include "kit/effects/ParticlePresets.h"

namespace kit {

using engine::ParticleBlend;
using engine::ParticleSettings;
using engine::Vector4;

ParticleSettings MuzzleFlashParticles() {
  ParticleSettings flash;
  flash.duration = 0.05f;
  flash.looping = false;
  flash.emissionRate = 0.0f;
  flash.bursts = {{0.0f, 6}};
  flash.lifetime = 0.06f;
  flash.lifetimeSpread = 0.3f;
  flash.speed = 3.0f;
  flash.speedSpread = 0.5f;
  flash.coneAngle = 12.0f;
  flash.startSize = 0.18f;
  flash.endSize = 0.06f;
  flash.startColour = {1.0f, 0.85f, 0.45f, 1.0f};
  flash.endColour = {1.0f, 0.45f, 0.10f, 0.0f};
  flash.blend = ParticleBlend::Additive;
  return flash;
}

ParticleSettings TracerParticles(float speed) {
  ParticleSettings tracer;
  tracer.looping = false;
  tracer.playOnStart = false;
  tracer.emissionRate = 0.0f;
  tracer.speed = speed;
  tracer.coneAngle = 0.0f;
  tracer.startSize = 0.05f;
  tracer.endSize = 0.03f;
  tracer.startColour = {1.0f, 0.9f, 0.6f, 1.0f};
  tracer.endColour = {1.0f, 0.8f, 0.4f, 0.6f};
  tracer.maxParticles = 4;
  return tracer;
}

ParticleSettings SparkParticles() {
  ParticleSettings sparks;
  sparks.duration = 0.1f;
  sparks.looping = false;
  sparks.emissionRate = 0.0f;
  sparks.bursts = {{0.0f, 14}};
  sparks.lifetime = 0.35f;
  sparks.lifetimeSpread = 0.5f;
  sparks.speed = 5.0f;
  sparks.speedSpread = 0.6f;
  sparks.coneAngle = 60.0f;
  sparks.gravity = {0.0f, -9.81f, 0.0f};
  sparks.startSize = 0.04f;
  sparks.endSize = 0.02f;
  sparks.startColour = {1.0f, 0.9f, 0.55f, 1.0f};
  sparks.endColour = {1.0f, 0.35f, 0.05f, 0.0f};
  sparks.blend = ParticleBlend::Additive;
  return sparks;
}

ParticleSettings DustParticles() {
  ParticleSettings dust;
  dust.duration = 0.1f;
  dust.looping = false;
  dust.emissionRate = 0.0f;
  dust.bursts = {{0.0f, 8}};
  dust.lifetime = 0.9f;
  dust.lifetimeSpread = 0.3f;
  dust.speed = 0.8f;
  dust.speedSpread = 0.5f;
  dust.coneAngle = 45.0f;
  dust.gravity = {0.0f, -0.3f, 0.0f};
  dust.drag = 1.5f;
  dust.startSize = 0.12f;
  dust.endSize = 0.6f;
  dust.startColour = {0.55f, 0.50f, 0.42f, 0.7f};
  dust.endColour = {0.60f, 0.56f, 0.50f, 0.0f};
  dust.blend = ParticleBlend::Alpha;
  return dust;
}

ParticleSettings SplinterParticles() {
  ParticleSettings splinters = DustParticles();
  splinters.bursts = {{0.0f, 6}};
  splinters.lifetime = 0.6f;
  splinters.speed = 2.5f;
  splinters.speedSpread = 1.0f;
  splinters.coneAngle = 35.0f;
  splinters.gravity = {0.0f, -6.0f, 0.0f};
  splinters.drag = 0.5f;
  splinters.startSize = 0.05f;
  splinters.endSize = 0.04f;
  splinters.startColour = {0.62f, 0.45f, 0.25f, 1.0f};
  splinters.endColour = {0.50f, 0.36f, 0.20f, 0.0f};
  return splinters;
}

ParticleSettings BloodPuffParticles() {
  ParticleSettings blood;
  blood.duration = 0.1f;
  blood.looping = false;
  blood.emissionRate = 0.0f;
  blood.bursts = {{0.0f, 10}};
  blood.lifetime = 0.45f;
  blood.lifetimeSpread = 0.3f;
  blood.speed = 1.2f;
  blood.speedSpread = 0.5f;
  blood.coneAngle = 50.0f;  // about the node's forward: face it out of the wound
  blood.gravity = {0.0f, -4.0f, 0.0f};
  blood.drag = 2.0f;
  blood.startSize = 0.10f;
  blood.endSize = 0.30f;
  blood.startColour = {0.55f, 0.03f, 0.03f, 0.9f};
  blood.endColour = {0.35f, 0.02f, 0.02f, 0.0f};
  blood.blend = ParticleBlend::Alpha;
  return blood;
}

ParticleSettings ExplosionParticles() {
  ParticleSettings fire;
  fire.duration = 0.2f;
  fire.looping = false;
  fire.emissionRate = 0.0f;
  fire.bursts = {{0.0f, 40}, {0.05f, 20}};
  fire.lifetime = 0.8f;
  fire.lifetimeSpread = 0.4f;
  fire.speed = 4.0f;
  fire.speedSpread = 0.6f;
  fire.coneAngle = 180.0f;
  fire.emitRadius = 0.4f;
  fire.gravity = {0.0f, 1.5f, 0.0f};  // hot gas rises
  fire.drag = 2.5f;
  fire.startSize = 0.8f;
  fire.endSize = 2.2f;
  fire.startColour = {1.0f, 0.75f, 0.3f, 1.0f};
  fire.endColour = {0.25f, 0.2f, 0.18f, 0.0f};
  fire.spin = 40.0f;
  fire.blend = ParticleBlend::Additive;
  fire.maxParticles = 128;
  return fire;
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
