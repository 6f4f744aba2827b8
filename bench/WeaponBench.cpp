// The cost of one hit-scan shot of the player's rifle in a yard of 300 crates: the bullet
// alone (ray and damage), and the whole shot as the trigger makes it (spread, ray, damage,
// tracer, impact, muzzle flash, recoil and sound).
#include <random>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/Layers.h"
#include "kit/camera/MouseLook.h"
#include "kit/damage/DamageInfo.h"
#include "kit/weapons/HitScan.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/ShotEffects.h"
#include "kit/weapons/WeaponBehavior.h"

namespace {

using engine::Vector3;

constexpr float kYard = 60.0f;  // metres a side
// Positions drawn, not crates placed: those that land in the firing lane are skipped. The lane is
// 6 m of the 60 m width, so about 270 of the 300 remain.
constexpr int kCrates = 300;

// Takes hits and forgets them.
class Target : public engine::Component, public kit::Damageable {
 public:
  void ApplyDamage(const kit::DamageInfo& damage) override { total += damage.amount; }
  float total = 0.0f;
};

// The yard, the target and the rifle, built anew each time a benchmark function runs. The
// constructor does all the set-up, which keeps it out of the timed loops. The nodes belong to
// `world`; the pointers beside it own nothing and are good only while the Range lives.
class Range {
 public:
  Range() {
    engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
    // A fixed seed, so that one build lays out the same yard on every run and its timings can be
    // compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-kYard * 0.5f, kYard * 0.5f);
    std::uniform_real_distribution<float> width(0.5f, 3.0f);
    std::uniform_real_distribution<float> tall(1.0f, 4.0f);
    {
      engine::World::BuildScope scope(world);
      Box(Vector3(0.0f, -0.5f, 0.0f), Vector3(kYard, 1.0f, kYard));
      for (int i = 0; i < kCrates; ++i) {
        const Vector3 size(width(random), tall(random), width(random));
        // Half the height as the centre stands the crate on the floor, whose top is at 0: a 3 m
        // crate is centred at 1.5.
        const Vector3 at(across(random), size.y * 0.5f, across(random));
        // Keep the firing lane clear: the shot meets the target 30 m out.
        if (std::abs(at.x) > 3.0f) {
          // A crate is at most 3 m wide, so one centred just past 3 m reaches in to 1.5 m from the
          // line of fire.
          Box(at, size);
        }
      }
      // The box is 1 m deep, so its near face is at 30 m; its centre is at the eye's height, where
      // a level shot meets it.
      engine::Node& target = Box(Vector3(0.0f, 1.6f, 30.5f), Vector3(1.0f, 2.0f, 1.0f));
      target.SetLayer(kit::kNpcLayer);
      target.AddComponent<Target>();

      engine::Node& eyeNode = world.CreateNode("Eye");
      eyeNode.transform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));
      eye = &eyeNode;
      engine::Node& holder = world.CreateNode("WeaponHolder", &eyeNode);
      weapons = &holder.AddComponent<kit::PlayerWeapons>();
      weapons->cameraObj = &eyeNode;
      weapons->mouseLook = &eyeNode.AddComponent<kit::MouseLook>();
      weapons->effects = &world.CreateNode("Effects").AddComponent<kit::ShotEffects>();
      engine::Node& rifleNode = world.CreateNode("Rifle", &holder);
      rifle = &rifleNode.AddComponent<kit::WeaponBehavior>();
      kit::WeaponConfig config;
      config.name = "Rifle";
      config.fireRate = 0.0f;  // the clock stands still between iterations
      config.magazine = 1 << 30;
      rifle->Configure(config);
      rifle->haveWeapon = true;
      weapons->weaponOrder.emplace_back(rifle);
    }
    // One and a half simulated seconds, run once the build scope has closed, so that the new
    // nodes' first steps are not timed.
    for (int i = 0; i < 90; ++i) {
      world.Step(1.0 / 60.0);
    }
  }

  engine::Node& Box(Vector3 centre, Vector3 size) {
    engine::Node& node = world.CreateNode("Crate");
    node.transform().SetPosition(centre);
    node.AddComponent<engine::BoxCollider>().size = size;
    return node;
  }

  engine::World world;
  engine::Node* eye = nullptr;
  kit::PlayerWeapons* weapons = nullptr;
  kit::WeaponBehavior* rifle = nullptr;
};

// Calls the bullet function directly, past the trigger. Origin and direction are fixed, so each
// iteration casts the same ray.
void BM_HitScanBullet(benchmark::State& state) {
  Range range;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(range.world);
  kit::Shooter shooter;
  shooter.node = range.eye;
  const Vector3 origin = range.eye->transform().position();
  for (auto _ : state) {
    const kit::HitScanResult result =
        kit::FireHitScanBullet(physics, range.rifle->config, origin, engine::kVectorForward,
                               kit::kPlayerBulletMask, shooter);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_HitScanBullet);

void BM_RifleShot(benchmark::State& state) {
  Range range;
  for (auto _ : state) {
    const bool fired = range.rifle->Fire();
    benchmark::DoNotOptimize(fired);
  }
  state.counters["shots"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_RifleShot);

}  // namespace
