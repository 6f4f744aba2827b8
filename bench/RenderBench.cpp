// Frames of a shooter-sized scene through the GL renderer: about 300 boxes on a 60 x 60 m yard
// with the sun's shadows, at 1280 x 720. Runs on whatever GL the machine has; on a machine
// without a GPU, Mesa's llvmpipe with two threads and SDL's offscreen driver (set here unless
// the environment says otherwise) stand in for a phone.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../tests/engine/render/GlTestContext.h"
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBoxes = 300;

// The yard: a textured floor, boxes of a few sizes and four materials scattered over it (a
// fifth of them tall pillars), a sun with shadows and a camera at head height.
void BuildYard(engine::World& world) {
  const engine::World::BuildScope scope(world);
  auto floorMaterial = std::make_shared<engine::Material>();
  floorMaterial->texture = std::make_shared<const engine::Texture>(engine::MakeTileTexture());
  floorMaterial->mapping = engine::TextureMapping::World;
  floorMaterial->textureScale = 2.0f;
  world.CreateNode("Floor").AddComponent<engine::MeshRenderer>(
      std::make_shared<const engine::Mesh>(engine::MakePlane({60, 60})), floorMaterial);

  std::vector<std::shared_ptr<engine::Material>> materials;
  for (const engine::Vector4 colour :
       {engine::Vector4(0.6f, 0.45f, 0.3f, 1), engine::Vector4(0.35f, 0.45f, 0.3f, 1),
        engine::Vector4(0.5f, 0.5f, 0.55f, 1), engine::Vector4(0.7f, 0.6f, 0.4f, 1)}) {
    auto material = std::make_shared<engine::Material>();
    material->baseColour = colour;
    materials.push_back(material);
  }
  const auto box = std::make_shared<const engine::Mesh>(engine::MakeBox({1, 1, 1}));
  engine::Random random(7);
  for (int i = 0; i < kBoxes; ++i) {
    engine::Node& node = world.CreateNode("Box");
    const float size = random.Range(0.6f, 2.0f);
    const float height = i % 5 == 4 ? size * 3.0f : size;  // every fifth a pillar
    node.transform().SetPosition(
        {random.Range(-28.0f, 28.0f), height * 0.5f, random.Range(-28.0f, 28.0f)});
    node.transform().SetRotation(engine::Euler(0, random.Range(0.0f, 90.0f), 0));
    node.transform().SetLocalScale({size, height, size});
    node.AddComponent<engine::MeshRenderer>(box, materials[static_cast<size_t>(i) % 4]);
  }

  engine::Node& sun = world.CreateNode("Sun");
  sun.transform().SetRotation(engine::Euler(50, -30, 0));
  sun.AddComponent<engine::Light>().shadows = engine::ShadowQuality::High;

  engine::Node& eye = world.CreateNode("Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 1.7f, -29});
  eye.AddComponent<engine::Camera>();
}

// One frame per iteration, the camera turning slowly so that culling and the shadow fit do
// their work. The renderer keeps one frame in flight, as a window's swap chain does, so a
// frame's time is the interval between frames: this frame's planning and submission while
// the previous one is rasterised. Range: shadow quality (0 off, 1 low, 2 high), then the
// render scale in percent.
void BM_RenderYard(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "2", 0);
  const testing_support::GlTestContext window(kWidth, kHeight);
  if (!window.ok()) {
    state.SkipWithError(window.failure().c_str());
    return;
  }
  std::vector<double> frames;
  {
    engine::World world;
    engine::Result<engine::GlRenderer*> installed =
        engine::GlRenderer::Install(world, kWidth, kHeight);
    if (!installed) {
      state.SkipWithError(installed.Error().c_str());
      return;
    }
    engine::GlRenderer& renderer = *installed.Value();
    BuildYard(world);
    world.FindComponent<engine::Light>()->shadows =
        static_cast<engine::ShadowQuality>(state.range(0));
    renderer.settings().renderScale = static_cast<float>(state.range(1)) / 100.0f;
    engine::Transform& camera = world.FindComponent<engine::Camera>()->node().transform();
    // Warm up: meshes and textures uploaded, shaders compiled by the driver.
    world.Step(1.0 / 60.0);
    renderer.Finish();

    float yaw = 0.0f;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
      yaw += 0.5f;
      camera.SetRotation(engine::Euler(5, std::fmod(yaw, 60.0f) - 30.0f, 0));
      const auto start = std::chrono::steady_clock::now();
      world.Step(1.0 / 60.0);
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(elapsed.count());
      frames.push_back(elapsed.count());
    }
    // Processor time of every thread (the software rasteriser's too) per frame: steadier than
    // the wall clock on a busy machine.
    state.counters["cpu_ms"] = static_cast<double>(std::clock() - cpuStart) * 1000.0 /
                               CLOCKS_PER_SEC / static_cast<double>(state.iterations());
    renderer.Finish();
    // To look at what was measured: SKIRMISH_BENCH_SCREENSHOT=folder keeps each variant's
    // last frame there.
    if (const char* folder = std::getenv("SKIRMISH_BENCH_SCREENSHOT"); folder != nullptr) {
      (void)renderer.SaveScreenshot(std::string(folder) + "/yard-shadows" +
                                    std::to_string(state.range(0)) + "-scale" +
                                    std::to_string(state.range(1)) + ".png");
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["shadowCasters"] = renderer.stats().shadowCasters;
  }
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2] * 1000.0;
}
BENCHMARK(BM_RenderYard)
    ->ArgNames({"shadows", "scale"})
    ->Args({2, 100})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Args({1, 75})
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
