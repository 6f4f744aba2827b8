// Sixteen NPCs firing bursts at once, as a busy team-deathmatch fight has them: the cost of a
// frame in which every one that is ready fires a burst at the player past a few walls.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/Layers.h"
#include "kit/damage/DamageInfo.h"
#include "kit/npc/NPCAttack.h"

namespace {

using engine::Vector3;

constexpr int kShooters = 16;
constexpr double kFrame = 1.0 / 60.0;  // seconds

// Takes the hits and forgets them.
class PlayerBody : public engine::Component, public kit::Damageable {
 public:
  void ApplyDamage(const kit::DamageInfo& damage) override { taken += damage.amount; }
  float taken = 0.0f;
};

class Fight {
 public:
  Fight() {
    engine::AudioBackend::Install(world_, std::make_unique<engine::NullAudioBackend>());
    shot_ = std::make_shared<engine::AudioClip>("Shot", std::vector<float>(4410, 0.0f), 44100);
    engine::World::BuildScope scope(world_);
    AddBox(Vector3(0.0f, -0.5f, 0.0f), Vector3(80.0f, 1.0f, 80.0f), 0);
    for (int wall = 0; wall < 6; ++wall) {
      AddBox(Vector3(-15.0f + 6.0f * wall, 1.0f, 8.0f), Vector3(2.0f, 2.0f, 0.3f), 0);
    }
    engine::Node& player =
        AddBox(Vector3(0.0f, 0.9f, 20.0f), Vector3(0.6f, 1.8f, 0.6f), kit::kPlayerLayer);
    player.AddComponent<PlayerBody>();

    // A ring of shooters round the player, each with its own body box and muzzle.
    for (int i = 0; i < kShooters; ++i) {
      const Vector3 at(-22.5f + 3.0f * i, 0.0f, -5.0f + (i % 3) * 2.0f);
      engine::Node& shooter =
          AddBox(at + Vector3(0.0f, 0.9f, 0.0f), Vector3(0.5f, 1.8f, 0.5f), kit::kNpcLayer);
      engine::Node& muzzle = world_.CreateNode("Muzzle", &shooter);
      muzzle.transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.3f));
      auto& attack = shooter.AddComponent<kit::NPCAttack>();
      attack.muzzle = muzzle;
      attack.shotSound = shot_;
      attack.fireRate = 0.1f;
      attack.burstShots = 3;
      attack.maximumExtraShots = 4;
      attack.onShot.AddListener([this](Vector3, Vector3) { ++shots; });
      attacks_.push_back(&attack);
    }
  }

  void Settle() {
    for (int i = 0; i < 10; ++i) {
      world_.Step(kFrame);
    }
  }

  // Every shooter that is ready starts a burst; bursts under way go on by themselves.
  void Frame(bool fire) {
    const kit::FireOrder order{Vector3(0.0f, 1.4f, 20.0f), {}, {}};
    for (kit::NPCAttack* attack : attacks_) {
      if (fire) {
        attack->Fire(order);
      }
    }
    world_.Step(kFrame);
  }

 private:
  engine::Node& AddBox(Vector3 position, Vector3 size, int layer) {
    engine::Node& node = world_.CreateNode("Box");
    node.SetLayer(layer);
    node.transform().SetPosition(position);
    node.AddComponent<engine::BoxCollider>().size = size;
    return node;
  }

  engine::World world_;
  engine::AudioClipRef shot_;

 public:
  long shots = 0;

 private:
  std::vector<kit::NPCAttack*> attacks_;
};

void BM_SixteenShootersFiringBursts(benchmark::State& state) {
  Fight fight;
  fight.Settle();
  const long shotsBefore = fight.shots;
  for (auto _ : state) {
    fight.Frame(true);
  }
  state.counters["shots/frame"] = benchmark::Counter(
      static_cast<double>(fight.shots - shotsBefore) / static_cast<double>(state.iterations()));
  state.SetLabel("one frame, 16 NPC attack components");
}
BENCHMARK(BM_SixteenShootersFiringBursts)->Unit(benchmark::kMicrosecond);

// The same scene with nobody firing: what the frame costs without the attacks.
void BM_SameSceneHoldingFire(benchmark::State& state) {
  Fight fight;
  fight.Settle();
  for (auto _ : state) {
    fight.Frame(false);
  }
}
BENCHMARK(BM_SameSceneHoldingFire)->Unit(benchmark::kMicrosecond);

}  // namespace
