// One frame of many updating components, and many waiting routines resumed in one frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// Its Update is little more than a multiply and an add, so the time measured is mostly the world's
// cost of reaching each component.
class Spinner : public engine::Component {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 90.0f * static_cast<float>(world().clock().deltaTime()); }
};

void BM_FrameOfUpdatingComponents(benchmark::State& state) {
  engine::World world;
  {
    const engine::World::BuildScope scope(world);
    for (int i = 0; i < state.range(0); ++i) {
      world.CreateNode("spinner").AddComponent<Spinner>();
    }
  }
  // An untimed first step keeps work done once for new components out of the figure.
  world.Step(1.0 / 60.0);
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public engine::Component {
 public:
  // Never finishes by itself: each resume adds one and waits again. The coroutine keeps a
  // reference to the counter, which must therefore exist for as long as the routine is resumed.
  engine::Routine EveryFrame(int& resumes) {
    for (;;) {
      ++resumes;
      co_await engine::NextFrame{};
    }
  }
};

void BM_ResumeWaitingRoutines(benchmark::State& state) {
  engine::World world;
  Waiter* waiterAdded = nullptr;
  {
    const engine::World::BuildScope scope(world);
    waiterAdded = &world.CreateNode("waiter").AddComponent<Waiter>();
  }
  Waiter& waiter = *waiterAdded;
  int resumes = 0;
  for (int i = 0; i < state.range(0); ++i) {
    waiter.StartRoutine("wait", waiter.EveryFrame(resumes));
  }
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
  }
  // Counted by the routines themselves, so the rate rests on resumes that happened, not on
  // iterations times 10000.
  state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
