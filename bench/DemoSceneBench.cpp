// Frames of the demo yard (the test map, its sun's shadows, fog, sky and walking soldiers) as
// `skirmish --scene test-yard` draws them, at 1280 x 720. Without a GPU, Mesa's llvmpipe with
// two threads and SDL's offscreen driver (set here unless the environment says otherwise)
// stand in for a small phone. median_ms is the figure that counts (each frame drawn to its
// end), cpu_ms (the CPU time of all its threads) the one to compare on a busy machine, and
// period_ms the time between frames in the game's own loop, which draws one frame while it
// steps the next.
#include <cstdlib>
#include <memory>

#include "FrameTimes.h"
#include <benchmark/benchmark.h>

#include "content/scenes/SceneList.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GraphicsQuality.h"

namespace {

constexpr int kPeriodFrames = 120;  // frames of the game's own loop timed after the others

void BM_DemoSceneFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  auto window = engine::Window::Create({.width = 1280, .height = 720, .vsync = false});
  if (!window) {
    state.SkipWithError("no GL window on this machine");
    return;
  }
  engine::World world;
  const engine::PixelSize size = window.Value()->drawableSize();
  auto installed = engine::GlRenderer::Install(world, size.width, size.height);
  if (!installed) {
    state.SkipWithError("the GL renderer did not start");
    return;
  }
  engine::GlRenderer& renderer = *installed.Value();
  content::RegisterScenes(world.scenes());
  world.LoadSceneNow(content::kTestYardSceneIndex);
  // The argument is the graphics quality: 0 Low (no shadows), 1 Medium and 2 High (both draw
  // the low shadows the yard's sun asks for).
  engine::ApplyGraphicsQuality(world, static_cast<engine::GraphicsQuality>(state.range(0)));
  // Let shaders compile and the soldiers set off before timing.
  for (int i = 0; i < 30; ++i) {
    world.Step(1.0 / 60.0);
  }
  renderer.Finish();

  FrameTimes frames;
  for (auto _ : state) {
    frames.Start();
    world.Step(1.0 / 60.0);
    renderer.Finish();
    window.Value()->SwapBuffers();
    frames.Stop(state);
  }
  frames.Report(state);
  state.counters["period_ms"] = FrameTimes::MedianPeriod(kPeriodFrames, [&] {
    world.Step(1.0 / 60.0);
    window.Value()->SwapBuffers();
  });
  renderer.Finish();
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
}
BENCHMARK(BM_DemoSceneFrame)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
