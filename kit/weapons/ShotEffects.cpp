#include "kit/weapons/ShotEffects.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "kit/effects/ParticlePresets.h"

namespace kit {
namespace {

engine::ParticleSettings Preset(const std::string& name) {
  if (name == "Flash") {
    return MuzzleFlashParticles();
  }
  if (name == "Tracer") {
    return TracerParticles(ShotEffects::kTracerSpeed);
  }
  if (name == "Sparks") {
    return SparkParticles();
  }
  if (name == "Dust") {
    return DustParticles();
  }
  if (name == "Splinters") {
    return SplinterParticles();
  }
  if (name == "Blood") {
    return BloodPuffParticles();
  }
  return ExplosionParticles();
}

}  // namespace

void ShotEffects::Awake() {
  MakePool(flashes_, "Flash", kPoolSize / 2, true);
  MakePool(tracers_, "Tracer", kPoolSize, false);
  MakePool(sparks_, "Sparks", kPoolSize, true);
  MakePool(dust_, "Dust", kPoolSize, true);
  MakePool(splinters_, "Splinters", kPoolSize, true);
  MakePool(blood_, "Blood", kPoolSize, true);
  MakePool(blasts_, "Blast", 2, true);
}

void ShotEffects::MakePool(RoundRobin& pool, const char* name, int count, bool playOnce) {
  for (int i = 0; i < count; ++i) {
    engine::Node& effect = world().CreateNode(std::string(name) + std::to_string(i), &node());
    engine::ParticleSettings settings = Preset(name);
    settings.playOnStart = false;
    settings.looping = settings.looping && !playOnce;
    settings.seed = static_cast<uint32_t>(i + 1);
    pool.systems.emplace_back(&effect.AddComponent<engine::ParticleSystem>(settings));
    auto& source = effect.AddComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
  }
}

engine::ParticleSystem* ShotEffects::Take(RoundRobin& pool) {
  if (pool.systems.empty()) {
    return nullptr;
  }
  engine::ParticleSystem* system = pool.systems[pool.next].Get();
  pool.next = (pool.next + 1) % pool.systems.size();
  return system;
}

void ShotEffects::Place(engine::ParticleSystem& system, engine::Vector3 position,
                        engine::Vector3 direction) {
  system.node().transform().SetPositionAndRotation(position, engine::LookRotation(direction));
}

void ShotEffects::MuzzleFlash(engine::Vector3 position, engine::Vector3 direction) {
  if (engine::ParticleSystem* flash = Take(flashes_)) {
    Place(*flash, position, direction);
    flash->Play();
  }
}

void ShotEffects::Tracer(engine::Vector3 from, engine::Vector3 to) {
  engine::ParticleSystem* tracer = Take(tracers_);
  const float length = engine::Distance(from, to);
  if (tracer == nullptr || length < 1.0f) {
    return;
  }
  // One bright dot that flies the bullet's path and dies where it hit.
  tracer->settings.lifetime = length / kTracerSpeed;
  Place(*tracer, from, to - from);
  tracer->Emit(1);
}

void ShotEffects::Impact(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface) {
  engine::ParticleSystem* shown = ShowImpact(point, normal, surface);
  float& last = lastImpactSound_[static_cast<size_t>(surface)];
  const float now = engine::Time::time();
  if (!engine::DeadlineReached(now, last + impactSoundInterval)) {
    return;
  }
  last = now;
  PlayFrom(shown, ImpactSound(surface));
}

const engine::AudioClipRef& ShotEffects::ImpactSound(ImpactSurface surface) const {
  switch (surface) {
    case ImpactSurface::Metal:
      return metalImpactSound;
    case ImpactSurface::Wood:
      return woodImpactSound;
    case ImpactSurface::Flesh:
      return fleshImpactSound;
    case ImpactSurface::Hard:
      break;
  }
  return hardImpactSound;
}

void ShotEffects::Strike(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface,
                         const engine::AudioClipRef& sound) {
  PlayFrom(ShowImpact(point, normal, surface), sound);
}

engine::ParticleSystem* ShotEffects::ShowImpact(engine::Vector3 point, engine::Vector3 normal,
                                                ImpactSurface surface) {
  switch (surface) {
    case ImpactSurface::Flesh:
      return Replay(blood_, point, normal);
    case ImpactSurface::Metal:
      return Replay(sparks_, point, normal);
    case ImpactSurface::Wood:
      return Replay(splinters_, point, normal);
    case ImpactSurface::Hard:
      break;
  }
  engine::ParticleSystem* sparks = Replay(sparks_, point, normal);
  Replay(dust_, point, normal);
  return sparks;
}

engine::ParticleSystem* ShotEffects::Replay(RoundRobin& pool, engine::Vector3 point,
                                            engine::Vector3 normal) {
  engine::ParticleSystem* system = Take(pool);
  if (system != nullptr) {
    Place(*system, point, normal);
    system->Play();
  }
  return system;
}

void ShotEffects::PlayFrom(engine::ParticleSystem* system, const engine::AudioClipRef& sound) {
  if (system == nullptr || !sound) {
    return;
  }
  if (auto* source = system->GetComponent<engine::AudioSource>()) {
    source->PlayOneShot(sound);
  }
}

void ShotEffects::Explosion(engine::Vector3 centre, const engine::AudioClipRef& sound) {
  engine::ParticleSystem* blast = Take(blasts_);
  if (blast == nullptr) {
    return;
  }
  Place(*blast, centre, engine::kVectorUp);
  blast->Play();
  PlayFrom(blast, sound);
}

}  // namespace kit
