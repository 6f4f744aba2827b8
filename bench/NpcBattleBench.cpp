// Two sides of soldiers fighting on a map, headless at 60 Hz, with everything a level runs for
// them: sight and hearing, target choice, pathing on the navmesh, shooting, animation, physics
// and sound (to the null back end). The dead are replaced at once at their side's points, so
// the number of bots holds. Reported as CPU milliseconds per bot per simulated second.
//
// The map is the demo yard until the career maps are in: then it is "Gameplay 1"'s.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

#include "content/npc/SoldierNpc.h"
#include "content/scenes/MapStage.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/npc/AI.h"
#include "kit/npc/NPCRegistry.h"

namespace {

constexpr const char* kBattleMap = "desert-compound";  // "Gameplay 1"'s map
constexpr double kStep = 1.0 / 60.0;
constexpr int kStepsPerSecond = 60;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Battle {
 public:
  Battle(engine::World& world, int bots) : world_(world) {
    engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
    engine::World::BuildScope scope(world);
    map_ = content::BuildMapStage(world, kBattleMap);
    world.CreateNode("NPC Manager").AddComponent<kit::NPCRegistry>();
    if (!map_) {
      return;
    }
    sides_[0] = Points("teamA");
    sides_[1] = Points("teamB");
    for (int i = 0; i < bots; ++i) {
      soldiers_.push_back(Spawn(i % 2, i));
    }
  }

  bool ready() const { return map_.has_value() && !sides_[0].empty() && !sides_[1].empty(); }

  // Replaces the fallen with fresh soldiers at their side's points.
  void Reinforce() {
    for (size_t i = 0; i < soldiers_.size(); ++i) {
      const game::AI* soldier = soldiers_[i].Live();
      if (soldier == nullptr || !soldier->IsActiveAndEnabled()) {
        engine::World::BuildScope scope(world_);
        soldiers_[i] = Spawn(static_cast<int>(i % 2), static_cast<int>(i));
      }
    }
  }

 private:
  std::vector<engine::Vector3> Points(const std::string& set) const {
    std::vector<engine::Vector3> points;
    for (const engine::MapPoint& point : content::PointSet(*map_, set)) {
      points.push_back(point.position);
    }
    return points;
  }

  // A soldier of side 0 (fights for the player) or 1, sent running to the other side's points.
  engine::Handle<game::AI> Spawn(int side, int index) {
    const std::vector<engine::Vector3>& own = sides_[side];
    const std::vector<engine::Vector3>& other = sides_[1 - side];
    engine::Node& root = world_.CreateNode("Soldier " + std::to_string(index));
    root.transform().SetPosition(own[index / 2 % own.size()]);
    content::SoldierNpcSetup setup;
    setup.look = content::TeamLook(side, index);
    setup.faction = side == 0 ? 1 : 2;
    game::AI& ai = content::BuildSoldierNpc(root, setup);
    ai.standWatch = true;
    ai.GoToPosition(other[index % other.size()], true);
    return &ai;
  }

  engine::World& world_;
  std::optional<engine::MapData> map_;
  std::vector<engine::Vector3> sides_[2];
  std::vector<engine::Handle<game::AI>> soldiers_;
};

void BM_NpcBattle(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  engine::World world({.seed = 1});
  Battle battle(world, bots);
  if (!battle.ready()) {
    state.SkipWithError("the battle map, its navmesh or its team points are missing");
    return;
  }
  // They spawn, take their first looks and set off before timing.
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    world.Step(kStep);
  }

  double cpuSeconds = 0.0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kStepsPerSecond; ++i) {
      world.Step(kStep);
    }
    battle.Reinforce();
    cpuSeconds += ThreadCpuSeconds() - start;
  }
  state.counters["ms_per_bot_second"] =
      cpuSeconds * 1000.0 / static_cast<double>(state.iterations()) / bots;
}
BENCHMARK(BM_NpcBattle)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
