// A frame of a full match's soldiers animating, and the cost of spawning one soldier.
#include <benchmark/benchmark.h>

#include "content/models/SoldierController.h"
#include "content/models/SoldierModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace {

void BM_FrameOfAnimatedSoldiers(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(i % 2), nullptr);
    // A mix of what a match shows: idling, walking, running and shooting.
    soldier.GetComponent<engine::Animator>()->SetInteger(content::kAnimStateParameter, i % 4);
  }
  world.Step(1.0 / 60.0);
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfAnimatedSoldiers)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_BuildSoldier(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(0), nullptr);
    state.PauseTiming();
    world.Destroy(soldier);
    world.Step(1.0 / 60.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSoldier)->Unit(benchmark::kMicrosecond);

}  // namespace
