/*
 * Shows and sounds what shots, blows and blasts do by moving and restarting particle systems that
 * were made once in Awake. Most calls go through Replay, which takes the next system of an
 * effect's pool, places it and plays it; the system it returns also carries the audio source that
 * PlayFrom sounds. Muzzle and blast lights are switched on directly and off again by a named
 * timer. Bullet holes and scorch marks share one decal set, and spent cases go to one Fragments
 * component. Until Awake has filled the pools, Take finds nothing and the particle calls show
 * nothing.
 */
#include "kit/weapons/ShotEffects.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/DecalSet.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/effects/Fragments.h"
#include "kit/effects/ParticlePresets.h"

namespace kit {
namespace {

// Rows are found by the numeric value of the effect, so their order must follow the enum exactly.
// A row out of place still compiles but plays the wrong particles.
struct EffectKind {
  const char* name;  // of its nodes, "Sparks0" ...
  engine::ParticleSettings (*settings)();
  // With kPoolSize at 8, the halved pools hold 4 nodes, so a fifth muzzle flash restarts the
  // first.
  int pool;
};

// The table holds functions without arguments, so the speed is bound here. ShotEffects::Tracer
// divides by the same constant to time the streak, and the two must agree or it would die short of
// the hit or beyond it.
engine::ParticleSettings Tracer() {
  return TracerParticles(ShotEffects::kTracerSpeed);
}

// By ShotEffects::Effect.
constexpr EffectKind kEffects[] = {
    {"Flash", MuzzleFlashParticles, ShotEffects::kPoolSize / 2},
    {"MuzzleSmoke", MuzzleSmokeParticles, ShotEffects::kPoolSize / 2},
    {"Tracer", Tracer, ShotEffects::kPoolSize},
    {"Sparks", SparkParticles, ShotEffects::kPoolSize},
    {"Dust", DustParticles, ShotEffects::kPoolSize},
    {"Chips", ChipParticles, ShotEffects::kPoolSize},
    {"Splinters", SplinterParticles, ShotEffects::kPoolSize},
    {"Dirt", DirtParticles, ShotEffects::kPoolSize},
    {"Sand", SandParticles, ShotEffects::kPoolSize},
    {"Snow", SnowParticles, ShotEffects::kPoolSize},
    {"Blood", BloodPuffParticles, ShotEffects::kPoolSize},
    {"BloodSpray", BloodSprayParticles, ShotEffects::kPoolSize},
    {"Blast", ExplosionParticles, 2},
    {"BlastSmoke", BlastSmokeParticles, 2},
    {"BlastSparks", BlastSparkParticles, 2},
    {"BlastDebris", BlastDebrisParticles, 2},
    {"BlastDust", BlastDustParticles, 2},
};

// What a bullet hole looks like in each surface: none in flesh; small dents in soft ground.
struct MarkLook {
  bool leaves;
  engine::Vector4 colour;  // sRGB, alpha
  float size;              // metres across
};

// Hard leaves the switch and takes the final return, so a value outside the enum would get the
// same look.
MarkLook MarkOf(ImpactSurface surface) {
  switch (surface) {
    case ImpactSurface::Metal:
      return {true, {0.42f, 0.43f, 0.45f, 0.95f}, 0.09f};
    case ImpactSurface::Wood:
      return {true, {0.55f, 0.38f, 0.22f, 0.95f}, 0.1f};
    case ImpactSurface::Dirt:
      return {true, {0.30f, 0.24f, 0.16f, 0.8f}, 0.12f};
    case ImpactSurface::Sand:
      return {true, {0.62f, 0.52f, 0.38f, 0.7f}, 0.12f};
    case ImpactSurface::Snow:
      return {true, {0.72f, 0.78f, 0.88f, 0.7f}, 0.12f};
    case ImpactSurface::Flesh:
      return {false, {}, 0.0f};
    case ImpactSurface::Hard:
      break;
  }
  return {true, {0.62f, 0.6f, 0.57f, 0.95f}, 0.12f};
}

// At 60 frames a second, 0.05 s keeps a muzzle light on for about three frames and 0.15 s a
// blast's for about nine.
constexpr double kMuzzleLightSeconds = 0.05;
constexpr double kBlastLightSeconds = 0.15;

// The mesh is built on the first call and the same one is handed out afterwards.
std::shared_ptr<const engine::Mesh> CaseMesh() {
  static const auto mesh = std::make_shared<const engine::Mesh>([] {
    // A rifle case lying along its own z: 9 mm across, 4 cm long.
    engine::Mesh tube = engine::MakeCylinder(0.0045f, 0.04f, 8);
    for (engine::Vector3& position : tube.positions) {
      // The cylinder's height runs along y, so y moves into z, less half the length: a vertex at y
      // = 0.04 lands at z = 0.02, one at y = 0 at z = -0.02. The case then tumbles about its
      // middle.
      position = {position.x, position.z, position.y - 0.02f};
    }
    for (engine::Vector3& normal : tube.normals) {
      normal = {normal.x, normal.z, normal.y};
    }
    // The swap of y and z mirrors the mesh: turn the triangles back to face outward.
    for (size_t i = 0; i + 2 < tube.indices.size(); i += 3) {
      std::swap(tube.indices[i + 1], tube.indices[i + 2]);
    }
    // The long side has moved from y to z, so bounds taken from the upright cylinder no longer
    // fit.
    tube.RecalculateBounds();
    return tube;
  }());
  return mesh;
}

std::shared_ptr<engine::Material> BrassMaterial() {
  auto brass = std::make_shared<engine::Material>();
  brass->baseColour = {0.86f, 0.66f, 0.28f, 1.0f};
  brass->specular = 0.9f;
  brass->shininess = 60.0f;
  return brass;
}

}  // namespace

void ShotEffects::Awake() {
  for (size_t effect = 0; effect < kEffectCount; ++effect) {
    MakePool(static_cast<Effect>(effect));
  }
  // The flashes light their surroundings for a moment, and so does a blast, more.
  for (const engine::Handle<engine::ParticleSystem>& flash : PoolOf(Effect::Flash).systems) {
    // The light sits on the flash's own node, so placing the flash moves its light as well. The
    // lights are stored in pool order, which MuzzleFlash depends on. This loop needs the Flash
    // pool to be filled already.
    auto& light = flash.Get()->node().AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.colour = {1.0f, 0.8f, 0.45f};
    light.intensity = 2.0f;
    light.range = 5.0f;
    light.SetEnabled(false);
    flashLights_.emplace_back(&light);
  }
  auto& blast = world().CreateNode("BlastLight", &node()).AddComponent<engine::Light>();
  blast.type = engine::LightType::Point;
  blast.colour = {1.0f, 0.62f, 0.3f};
  blast.intensity = 5.0f;
  blast.range = 14.0f;
  blast.SetEnabled(false);
  blastLight_ = &blast;

  auto& marks = world().CreateNode("Marks", &node()).AddComponent<engine::DecalSet>();
  // The capacity is handed over once, so a later change to markCapacity does not reach the decal
  // set; markSeconds is read for each mark instead.
  marks.capacity = markCapacity;
  marks.fadeSeconds = 2.0f;
  marks_ = &marks;

  auto& cases = world().CreateNode("Cases", &node()).AddComponent<Fragments>();
  cases.mesh = CaseMesh();
  cases.material = BrassMaterial();
  cases.groundMask = groundMask;
  cases.lifetime = 2.0f;
  cases_ = &cases;
}

// Fills one pool with child nodes, each carrying a particle system and an audio source. The
// settings are fetched anew for each node, so adjusting them here leaves the others alone.
void ShotEffects::MakePool(Effect effect) {
  const EffectKind& kind = kEffects[static_cast<size_t>(effect)];
  RoundRobin& pool = PoolOf(effect);
  for (int i = 0; i < kind.pool; ++i) {
    engine::Node& node =
        world().CreateNode(std::string(kind.name) + std::to_string(i), &this->node());
    engine::ParticleSettings settings = kind.settings();
    // A pooled system has to stay still until it is taken, and then end by itself, because nothing
    // here stops it.
    settings.playOnStart = false;
    settings.looping = false;
    // Seeds run from 1 up to the pool's size, so neighbours in a pool do not share one.
    settings.seed = static_cast<uint32_t>(i + 1);
    pool.systems.emplace_back(&node.AddComponent<engine::ParticleSystem>(settings));
    auto& source = node.AddComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
  }
}

// Hands out systems in turn without asking whether one is still playing. In a pool of 8 the ninth
// call returns the first again and cuts short whatever it was showing, so the pool size limits how
// many overlap.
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

// The light goes on now and a timer puts it out. Each light needs a timer name of its own, since
// several can be lit at once.
void ShotEffects::Flash(engine::Light* light, const std::string& timer, double seconds) {
  if (light == nullptr) {
    return;
  }
  light->SetEnabled(true);
  // The timer keeps a handle, not the bare pointer, and looks the light up again when it fires, as
  // the light may be gone by then.
  engine::Handle<engine::Light> lit = light;
  Schedule(timer, seconds, [lit] {
    if (engine::Light* off = lit.Get()) {
      off->SetEnabled(false);
    }
  });
}

void ShotEffects::MuzzleFlash(engine::Vector3 position, engine::Vector3 direction) {
  if (engine::ParticleSystem* flash = Take(PoolOf(Effect::Flash))) {
    Place(*flash, position, direction);
    flash->Play();
  }
  Replay(Effect::MuzzleSmoke, position, direction);
  if (!flashLights_.empty()) {
    // nextFlashLight_ and the Flash pool's own index both start at 0 and step once per call, with
    // one light per flash, so this is the light on the node just placed. Taking from the Flash
    // pool anywhere else would break that pairing.
    Flash(flashLights_[nextFlashLight_].Get(), "MuzzleLight" + std::to_string(nextFlashLight_),
          kMuzzleLightSeconds);
    nextFlashLight_ = (nextFlashLight_ + 1) % flashLights_.size();
  }
}

// The streak's lifetime is distance over speed: a hit 100 m away gives 100 / 400 = 0.25 s. Paths
// under 1 m show nothing, which also keeps a zero direction out of Place. The lifetime is written
// anew each time because the pooled system still has that of its previous shot.
void ShotEffects::Tracer(engine::Vector3 from, engine::Vector3 to) {
  engine::ParticleSystem* tracer = Take(PoolOf(Effect::Tracer));
  const float length = engine::Distance(from, to);
  if (tracer == nullptr || length < 1.0f) {
    return;
  }
  // One bright streak that flies the bullet's path and dies where it hit.
  tracer->settings.lifetime = length / kTracerSpeed;
  Place(*tracer, from, to - from);
  tracer->Emit(1);
}

void ShotEffects::EjectCase(engine::Vector3 position, engine::Vector3 velocity) {
  if (Fragments* cases = cases_.Get()) {
    cases->Throw(position, velocity, 1080.0f);
  }
}

// Particles show for each hit, but the sound is limited per surface. If a shotgun puts five
// pellets into metal and three into wood in one frame, one metal and one wood sound play.
void ShotEffects::Impact(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface) {
  engine::ParticleSystem* shown = ShowImpact(point, normal, surface);
  float& last = lastImpactSound_[static_cast<size_t>(surface)];
  const float now = engine::Time::time();
  // The stored times start at minus infinity, so a surface's first hit passes whatever the clock
  // says.
  if (!engine::DeadlineReached(now, last + impactSoundInterval)) {
    return;
  }
  last = now;
  PlayFrom(shown, ImpactSound(surface));
}

void ShotEffects::Mark(engine::Vector3 point, engine::Vector3 normal, ImpactSurface surface) {
  const MarkLook look = MarkOf(surface);
  engine::DecalSet* marks = marks_.Get();
  // A normal shorter than 0.5 is no usable direction, and a zero one could not be normalized.
  if (!look.leaves || marks == nullptr || glm::length(normal) < 0.5f) {
    return;
  }
  engine::Random& random = world().random();
  // Size and turn vary so that holes side by side do not look stamped: one in metal comes out
  // between 0.09 * 0.85 = 0.0765 m and 0.09 * 1.15 = 0.1035 m.
  marks->Add({.position = point,
              .normal = engine::Normalized(normal),
              .size = look.size * random.Range(0.85f, 1.15f),
              .rotation = random.Range(0.0f, 360.0f),
              .colour = look.colour,
              .shape = engine::ParticleShape::BulletHole,
              .lifetime = markSeconds});
}

// Returns a reference to one of this component's own clips. Metal, wood and flesh have no
// fallback, so without a clip PlayFrom stays quiet for them.
const engine::AudioClipRef& ShotEffects::ImpactSound(ImpactSurface surface) const {
  switch (surface) {
    case ImpactSurface::Metal:
      return metalImpactSound;
    case ImpactSurface::Wood:
      return woodImpactSound;
    case ImpactSurface::Flesh:
      return fleshImpactSound;
    case ImpactSurface::Dirt:
      return dirtImpactSound ? dirtImpactSound : hardImpactSound;
    case ImpactSurface::Sand:
      return sandImpactSound ? sandImpactSound : hardImpactSound;
    case ImpactSurface::Snow:
      return snowImpactSound ? snowImpactSound : hardImpactSound;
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
  // The first of each surface's effects sounds the hit.
  switch (surface) {
    case ImpactSurface::Flesh: {
      engine::ParticleSystem* blood = Replay(Effect::Blood, point, normal);
      Replay(Effect::BloodSpray, point, normal);
      return blood;
    }
    case ImpactSurface::Metal:
      return Replay(Effect::Sparks, point, normal);
    case ImpactSurface::Wood:
      return Replay(Effect::Splinters, point, normal);
    case ImpactSurface::Dirt: {
      engine::ParticleSystem* dirt = Replay(Effect::Dirt, point, normal);
      Replay(Effect::Dust, point, normal);
      return dirt;
    }
    case ImpactSurface::Sand:
      return Replay(Effect::Sand, point, normal);
    case ImpactSurface::Snow:
      return Replay(Effect::Snow, point, normal);
    case ImpactSurface::Hard:
      break;
  }
  engine::ParticleSystem* sparks = Replay(Effect::Sparks, point, normal);
  Replay(Effect::Dust, point, normal);
  Replay(Effect::Chips, point, normal);
  return sparks;
}

// The normal becomes the system's forward direction, so particles are thrown off the surface.
// Returns null when the pool is empty, which PlayFrom accepts.
engine::ParticleSystem* ShotEffects::Replay(Effect effect, engine::Vector3 point,
                                            engine::Vector3 normal) {
  engine::ParticleSystem* system = Take(PoolOf(effect));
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

// The fireball's system sounds the bang. The blast pools hold two systems each, so two explosions
// can overlap and a third restarts the first.
void ShotEffects::Explosion(engine::Vector3 centre, const engine::AudioClipRef& sound) {
  // The fire and smoke a little above the ground, so that little of them is cut off by it.
  const engine::Vector3 up = engine::kVectorUp;
  engine::ParticleSystem* fireball = Replay(Effect::Fireball, centre + up * 0.6f, up);
  Replay(Effect::BlastSmoke, centre + up * 1.0f, up);
  for (const Effect part : {Effect::BlastSparks, Effect::BlastDebris, Effect::BlastDust}) {
    Replay(part, centre + up * 0.1f, up);
  }
  if (engine::Light* light = blastLight_.Get()) {
    light->node().transform().SetPosition(centre + engine::Vector3(0.0f, 0.5f, 0.0f));
    // There is one blast light, so a second blast within 0.15 s moves it away from the first.
    Flash(light, "BlastLight", kBlastLightSeconds);
  }
  // The ray starts 0.3 m above the centre, so a grenade lying on the ground, or slightly in it,
  // still finds the surface. It reaches 2.5 m, so a blast more than 2.2 m above the ground leaves
  // no scorch mark.
  engine::RaycastHit ground;
  if (engine::DecalSet* marks = marks_.Get();
      marks != nullptr &&
      engine::PhysicsWorld::Of(world()).Raycast(centre + engine::Vector3(0.0f, 0.3f, 0.0f),
                                                -engine::kVectorUp, ground, 2.5f, groundMask)) {
    marks->Add({.position = ground.point,
                .normal = ground.normal,
                .size = 3.2f,
                .rotation = world().random().Range(0.0f, 360.0f),
                .colour = {1.0f, 1.0f, 1.0f, 0.9f},
                .shape = engine::ParticleShape::Scorch,
                .lifetime = markSeconds * 1.5f});
  }
  ShakeCamera(centre);
  PlayFrom(fireball, sound);
}

// Strength falls with the square of nearness: at 12.5 m of a 25 m range, near is 0.5 and the shake
// is 5 * 0.5 * 0.5 = 1.25 degrees. A range of zero or less turns the shake off and keeps the
// division valid.
void ShotEffects::ShakeCamera(engine::Vector3 centre) {
  CamAndWeapAnims* anims = camAnims.Get();
  if (anims == nullptr || blastShakeRange <= 0.0f) {
    return;
  }
  const float distance = engine::Distance(anims->node().transform().position(), centre);
  const float near = engine::Clamp01(1.0f - distance / blastShakeRange);
  if (near > 0.0f) {
    anims->Shake(blastShakeDegrees * near * near, blastShakeSeconds);
  }
}

}  // namespace kit
