// A whole team deathmatch of five a side, headless at 60 Hz, as `skirmish --headless --autoplay
// --tdm` plays it: the line-up drawn from the teams data, the player bot in the player's place,
// four companions and five opponents fighting to the end of the clock, every kill scored,
// announced in the feed and replaced, the result table at the end. One case per environment.
//
//   ms_per_bot_second  CPU milliseconds per fighter (all ten, the bot-played player among
//                      them) per simulated second, from the first frame to the clock's end
//   sim_speed          simulated seconds per real second over the same span
//   kills              both teams' scores together, to see that the match was fought
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include "content/scenes/SceneList.h"
#include "content/teamdeathmatch/TeamsFile.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/mission/GameController.h"
#include "game/npc/PlayerBot.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/LineUpDraw.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kSide = 5;
constexpr double kOverrun = 60.0;  // simulated seconds past the match's length: a hung clock

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::filesystem::path FreshDataFolder(int environment) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("skirmish-bench-tdm-" + std::to_string(::getpid()) + "-" + std::to_string(environment));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_TdmMatch(benchmark::State& state) {
  const int environment = static_cast<int>(state.range(0));
  const content::TeamsData& teams = content::TheTeams();
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path data = FreshDataFolder(environment);
    auto world = std::make_unique<engine::World>(engine::WorldSettings{.seed = 11});
    auto store = engine::KeyValueStore::Open(data / "store.db");
    if (!store) {
      state.SkipWithError(store.Error().c_str());
      return;
    }
    world->services().Provide(std::move(store.Value()));
    game::GameConfiguration::SetDefaultValuesOnFirstRun();
    engine::AudioBackend::Install(*world, std::make_unique<engine::NullAudioBackend>());
    content::RegisterScenes(world->scenes());
    game::Autoplay::Install(*world);
    const game::LineUpDraw::Teams drawn = game::LineUpDraw::Compose(
        teams.playerTeam, teams.enemyTeams, teams.flags, "Player", kSide, kSide, world->random());
    game::GameConfiguration::isTDMMode() = true;
    game::GameConfiguration::teamAData() = drawn.teamA;
    game::GameConfiguration::teamBData() = drawn.teamB;
    const engine::SceneEntry* scene =
        world->scenes().Find("Gameplay " + std::to_string(environment));
    if (scene == nullptr || !world->LoadSceneNow(scene->index)) {
      state.SkipWithError("the gameplay scene did not load");
      return;
    }
    game::GameController* controller = game::GameController::Find(*world);
    const double length = teams.matchSeconds.empty() ? 600.0 : teams.matchSeconds.front();
    state.ResumeTiming();

    const double cpuStart = ProcessCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    int steps = 0;
    while (controller != nullptr && !controller->IsMatchOver() &&
           steps * kStep < length + kOverrun) {
      world->Step(kStep);
      ++steps;
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    state.PauseTiming();
    if (controller == nullptr || !controller->IsMatchOver()) {
      state.SkipWithError("the match clock never ran out");
      return;
    }
    const double simulated = steps * kStep;
    state.counters["ms_per_bot_second"] = cpu * 1000.0 / (2.0 * kSide) / simulated;
    state.counters["sim_speed"] = simulated / wall;
    state.counters["kills"] = controller->teamATDMScore + controller->teamBTDMScore;
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_TdmMatch)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
