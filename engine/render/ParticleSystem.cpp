/*
 * Runs a CPU particle simulation: each frame's LateUpdate passes the scaled time step to Simulate,
 * which ages and moves the live particles, drops the dead and then emits new ones while playing.
 * Bursts and steady emission both go through Emit, which applies the renderer's density and the
 * particle cap. Fractions of a particle are carried from step to step, so emission doesn't depend
 * on frame rate. The remaining methods derive a particle's place, size and colour from its age and
 * the current settings.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/Renderer.h"

namespace engine {

void ParticleSystem::Start() {
  if (settings.playOnStart) {
    Play();
  }
}

void ParticleSystem::LateUpdate() {
  Simulate(static_cast<float>(world().clock().deltaTime()));
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0.0f;
  emissionDebt_ = 0.0f;
  // Bursts at time 0 go out here, because Simulate only fires those later than the start of its
  // step.
  for (const ParticleBurst& burst : settings.bursts) {
    if (burst.time <= 0.0f) {
      Emit(burst.count);
    }
  }
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Emit(int count) {
  // Seeding waits for the first emission, so a seed set after construction still counts. A later
  // Play carries on the same random sequence.
  if (!seeded_) {
    random_.Seed(settings.seed);
    seeded_ = true;
  }
  // The thinned share is carried between calls, so single particles of a steady emission
  // still come out at the right average rate.
  const float density = std::clamp(Renderer::Of(world()).settings().particleDensity, 0.0f, 1.0f);
  // At density 0.5, single emissions carry 0.5 and release nothing, then reach 1.0 and release
  // one.
  densityCarry_ += static_cast<float>(count) * density;
  const int thinned = static_cast<int>(densityCarry_);
  densityCarry_ -= static_cast<float>(thinned);
  // The cap shrinks with density, rounded up: 256 at 0.3 allows 77. Particles refused by it are
  // dropped, not owed.
  const int cap = static_cast<int>(std::ceil(static_cast<float>(settings.maxParticles) * density));
  for (int i = 0; i < thinned && static_cast<int>(particles_.size()) < cap; ++i) {
    EmitOne();
  }
}

void ParticleSystem::EmitOne() {
  Particle particle;
  // A direction inside the cone about forward: cos of the angle from the axis uniform, so
  // directions spread evenly over the cone's cap.
  const float cone = Clamp(settings.coneAngle, 0.0f, 180.0f) * kDeg2Rad;
  // A cone of 60 degrees draws cosines from 0.5 to 1; 180 degrees draws from -1 to 1, the whole
  // sphere.
  const float cosAngle = Lerp(std::cos(cone), 1.0f, random_.Value());
  const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
  const float around = random_.Range(0.0f, 360.0f) * kDeg2Rad;
  const Vector3 direction =
      FromToRotation(kVectorForward, settings.coneAxis) *
      Vector3(sinAngle * std::cos(around), sinAngle * std::sin(around), cosAngle);
  const float speed = settings.speed * (1.0f + settings.speedSpread * random_.Range(-1.0f, 1.0f));
  const Vector3 offset = random_.InsideUnitSphere() * settings.emitRadius;
  if (settings.worldSpace) {
    const Transform& transform = node().transform();
    particle.position = transform.position() + offset;
    particle.velocity = transform.rotation() * direction * speed;
  } else {
    particle.position = offset;
    particle.velocity = direction * speed;
  }
  // The floor keeps the divisions by lifetime finite even when a full spread would bring it to
  // zero.
  particle.lifetime = std::max(
      1e-3f, settings.lifetime * (1.0f + settings.lifetimeSpread * random_.Range(-1.0f, 1.0f)));
  particle.rotation = random_.Range(-1.0f, 1.0f) * settings.rotationSpread;
  particle.spin = settings.spin * (random_.Value() < 0.5f ? -1.0f : 1.0f);
  particle.scale = 1.0f + settings.sizeSpread * random_.Range(-1.0f, 1.0f);
  particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) {
    return;
  }
  // Age and move the live particles; the dead leave.
  const Vector3 gravity = settings.worldSpace
                              ? settings.gravity
                              : node().transform().InverseTransformDirection(settings.gravity);
  // Clamped so that strong drag over a long step stops a particle instead of reversing it: drag 4
  // over 0.5 s would otherwise give -1.
  const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + gravity * seconds) * keep;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
  }
  // Removing the dead before emission frees their room under the cap for this step's new
  // particles, which start at age 0 and first move in the next step.
  std::erase_if(particles_,
                [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!playing_) {
    return;
  }
  // Bursts due in this step, then the steady emission, then the end of the cycle.
  const float before = playTime_;
  playTime_ += seconds;
  for (const ParticleBurst& burst : settings.bursts) {
    // The interval leaves out its start and includes its end, so a burst landing exactly on a step
    // boundary fires once, not twice.
    if (burst.time > before && burst.time <= playTime_) {
      Emit(burst.count);
    }
  }
  // At 10 per second, a 0.25 s step owes 2.5: two go out now and 0.5 waits.
  emissionDebt_ += settings.emissionRate * seconds;
  const int owed = static_cast<int>(emissionDebt_);
  emissionDebt_ -= static_cast<float>(owed);
  Emit(owed);
  if (playTime_ >= settings.duration) {
    if (settings.looping && settings.duration > 0.0f) {
      // The overshoot belongs to the new cycle: with duration 1, a time of 1.1 becomes 0.1, and
      // bursts up to 0.1 fire now, including those at 0, which the check above would miss.
      playTime_ = std::fmod(playTime_, settings.duration);
      for (const ParticleBurst& burst : settings.bursts) {
        if (burst.time <= playTime_) {
          Emit(burst.count);
        }
      }
    } else {
      // A looping system of zero duration ends here too, since it has no cycle to wrap into.
      playing_ = false;
    }
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return settings.worldSpace ? particle.position
                             : node().transform().TransformPoint(particle.position);
}

Vector3 ParticleSystem::WorldTrail(const Particle& particle) const {
  if (settings.stretch <= 0.0f) {
    return Vector3(0.0f);
  }
  const Vector3 velocity = settings.worldSpace
                               ? particle.velocity
                               : node().transform().TransformDirection(particle.velocity);
  // Points backwards from the particle: 10 m/s with a stretch of 0.05 trails half a metre.
  return -velocity * settings.stretch;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return Lerp(settings.startSize, settings.endSize, particle.age / particle.lifetime) *
         particle.scale;
}

Vector4 ParticleSystem::ColourOf(const Particle& particle) const {
  const float t = Clamp01(particle.age / particle.lifetime);
  const float mid = settings.midTime;
  // Values at or beyond either end mean a plain start-to-end fade, and keep both divisions below
  // away from zero. With midTime 0.25, t = 0.625 lies halfway from midColour to endColour.
  if (mid <= 0.0f || mid >= 1.0f) {
    return settings.startColour + (settings.endColour - settings.startColour) * t;
  }
  if (t < mid) {
    return settings.startColour + (settings.midColour - settings.startColour) * (t / mid);
  }
  return settings.midColour +
         (settings.endColour - settings.midColour) * ((t - mid) / (1.0f - mid));
}

Bounds ParticleSystem::WorldBounds() const {
  Bounds bounds;
  for (const Particle& particle : particles_) {
    const Vector3 centre = WorldPosition(particle);
    const float half = SizeOf(particle) * 0.5f;
    // Boxing both ends of the streak covers its length; without stretch the two coincide.
    for (const Vector3 end : {centre, centre + WorldTrail(particle)}) {
      bounds.Encapsulate(end - Vector3(half));
      bounds.Encapsulate(end + Vector3(half));
    }
  }
  return bounds;
}

}  // namespace engine
