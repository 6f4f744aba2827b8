// The gameplay scenes as a phone would have to draw them: each environment at 1280 x 720 with
// ten soldiers in view, the HUD and the touch controls, the map's own sun and shadows. Without a
// GPU, Mesa's llvmpipe with two threads and SDL's offscreen driver (set here unless the
// environment says otherwise) stand in for a small phone.
//
//   BM_GameplayFrame/N/Q one frame of environment N at graphics quality Q (0 Low, 1 Medium,
//                        2 High, as the settings screen applies them; the maps' sun casts low
//                        shadows, which Medium and High both draw and Low turns off);
//                        median_ms is the figure that counts (each frame drawn to its end),
//                        cpu_ms (the CPU time of all its threads) the one to compare on a busy
//                        machine, and period_ms the time between frames in the game's own loop,
//                        which draws one frame while it steps the next
//   BM_GameplayLoad/N    from LoadScene to the first rendered frame, median over the loads
//   BM_GameplayMemory/N/W  peak resident memory of the game playing environment N for ten
//                        seconds in a window (W = 1) or headless (W = 0), in its own process
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/mission/EnemyTemplates.h"
#include "content/mission/GameplayScene.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/storage/KeyValueStore.h"
#include "game/mission/GameController.h"
#include "game/npc/AI.h"
#include "game/state/GameConfiguration.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSPlayer.h"

namespace {

constexpr int kSoldiers = 10;
constexpr double kStep = 1.0 / 60.0;
constexpr int kPeriodFrames = 120;  // frames of the game's own loop timed after the others

double MilliSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A store of the player's in a fresh folder, with the first-run values.
std::filesystem::path FreshDataFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skirmish-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

struct Stage {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::World> world;
  engine::GlRenderer* renderer = nullptr;
  std::string error;
};

Stage OpenStage(const std::filesystem::path& data) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  Stage stage;
  auto window = engine::Window::Create({.width = 1280, .height = 720, .vsync = false});
  if (!window) {
    stage.error = "no GL window on this machine";
    return stage;
  }
  stage.window = std::move(window.Value());
  stage.world = std::make_unique<engine::World>(engine::WorldSettings{.seed = 7});
  engine::World& world = *stage.world;
  auto store = engine::KeyValueStore::Open(data / "store.db");
  if (!store) {
    stage.error = store.Error();
    return stage;
  }
  world.services().Provide(std::move(store.Value()));
  game::GameConfiguration::SetDefaultValuesOnFirstRun();
  engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
  const engine::PixelSize size = stage.window->drawableSize();
  auto installed = engine::GlRenderer::Install(world, size.width, size.height);
  if (!installed) {
    stage.error = "the GL renderer did not start";
    return stage;
  }
  stage.renderer = installed.Value();
  content::RegisterScenes(world.scenes());
  return stage;
}

void DrawFrame(Stage& stage) {
  stage.world->Step(kStep);
  stage.renderer->Finish();
  stage.window->SwapBuffers();
}

// The way from the player's eye with the longest clear view, up to `reach` metres, among the
// 24 points of the compass (degrees of yaw).
float OpenestWay(engine::World& world, engine::Vector3 eye, float reach) {
  const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  float best = 0.0f;
  float bestClear = -1.0f;
  for (float yaw = 0.0f; yaw < 360.0f; yaw += 15.0f) {
    const engine::Vector3 way =
        engine::Rotate(engine::Euler(0.0f, yaw, 0.0f), engine::kVectorForward);
    float clear = reach;
    for (const float across : {-6.0f, 0.0f, 6.0f}) {
      const engine::Vector3 side =
          engine::Rotate(engine::Euler(0.0f, yaw + 90.0f, 0.0f), engine::kVectorForward) * across;
      engine::RaycastHit hit;
      if (physics.Raycast(eye + side * 0.5f, way, hit, reach)) {
        clear = std::min(clear, hit.distance);
      }
    }
    if (clear > bestClear) {
      bestClear = clear;
      best = yaw;
    }
  }
  return best;
}

// Ten soldiers of the three kinds standing watch across the view, 8 to 30 m ahead, on the
// ground the map has there, the player turned the way with the clearest view; the level's own
// waves are held back and the player cannot die.
void LineUpSoldiers(engine::World& world) {
  game::GameController* controller = game::GameController::Find(world);
  controller->StopRoutine("SpawnEnemies");
  controller->fps->invulnerable = true;
  controller->fps->hitPoints = 1e9f;
  const engine::Vector3 eye = engine::Camera::Main(world)->node().transform().position();
  const float yaw = OpenestWay(world, eye, 32.0f);
  if (kit::MouseLook* look = controller->fps->mouseLook.Get()) {
    look->rotationX = yaw;
    look->rotationY = 0.0f;
  }
  const engine::Vector3 forward =
      engine::Rotate(engine::Euler(0.0f, yaw, 0.0f), engine::kVectorForward);
  const engine::Vector3 right =
      engine::Rotate(engine::Euler(0.0f, yaw + 90.0f, 0.0f), engine::kVectorForward);
  const std::vector<engine::Prefab> kinds = content::EnemyTemplates();
  for (int soldier = 0; soldier < kSoldiers; ++soldier) {
    const float ahead = 8.0f + 2.4f * static_cast<float>(soldier);
    const float across = (static_cast<float>(soldier % 5) - 2.0f) * 2.5f;
    const engine::Vector3 wanted = eye + forward * ahead + right * across;
    const auto ground = engine::NavMesh::Of(world).SamplePosition(wanted, 6.0f, engine::kAllAreas);
    engine::Node& enemy =
        engine::Instantiate(kinds[soldier % kinds.size()], ground ? ground->position : wanted,
                            engine::LookRotation(-forward));
    if (auto* ai = enemy.GetComponent<game::AI>()) {
      ai->SetMyReady(nullptr, false, true, false, false, 100.0f, 0.0f);
    }
  }
}

void BM_GameplayFrame(benchmark::State& state) {
  Stage stage = OpenStage(FreshDataFolder());
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  engine::World& world = *stage.world;
  engine::ApplyGraphicsQuality(world, static_cast<engine::GraphicsQuality>(state.range(1)));
  world.LoadSceneNow(content::kFirstGameplaySceneIndex + static_cast<int>(state.range(0)) - 1);
  world.Step(kStep);
  LineUpSoldiers(world);
  // Let shaders compile and the soldiers settle before timing.
  for (int frame = 0; frame < 60; ++frame) {
    DrawFrame(stage);
  }

  // SKIRMISH_SCREENSHOT_DIR keeps a picture of what is timed.
  if (const char* keep = std::getenv("SKIRMISH_SCREENSHOT_DIR"); keep != nullptr) {
    const std::string name =
        "gameplay-frame-" + std::to_string(state.range(0)) + "-" +
        std::string(engine::PresetOf(static_cast<engine::GraphicsQuality>(state.range(1))).name) +
        ".png";
    (void)stage.renderer->SaveScreenshot(std::filesystem::path(keep) / name);
  }
  FrameTimes frames;
  for (auto _ : state) {
    frames.Start();
    DrawFrame(stage);
    frames.Stop(state);
  }
  frames.Report(state);
  state.counters["period_ms"] = FrameTimes::MedianPeriod(kPeriodFrames, [&] {
    stage.world->Step(kStep);
    stage.window->SwapBuffers();
  });
  stage.renderer->Finish();
  state.counters["draw_calls"] = stage.renderer->stats().drawCalls;
  state.counters["triangles"] = stage.renderer->stats().triangles;
  state.counters["shadow_casters"] = stage.renderer->stats().shadowCasters;
}
BENCHMARK(BM_GameplayFrame)
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The splash stands between two loads, as the main menu would, so each load builds afresh.
void BM_GameplayLoad(benchmark::State& state) {
  Stage stage = OpenStage(FreshDataFolder());
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  engine::World& world = *stage.world;
  const int index = content::kFirstGameplaySceneIndex + static_cast<int>(state.range(0)) - 1;
  std::vector<double> loads;
  for (auto _ : state) {
    world.LoadSceneNow(content::kSplashSceneIndex);
    DrawFrame(stage);
    const auto start = std::chrono::steady_clock::now();
    world.LoadScene(index);
    DrawFrame(stage);  // the load happens at the end of this frame
    DrawFrame(stage);  // and this is the level's first
    loads.push_back(MilliSince(start));
    state.SetIterationTime(loads.back() / 1000.0);
  }
  state.counters["median_ms"] = FrameTimes::Median(loads);
}
BENCHMARK(BM_GameplayLoad)
    ->DenseRange(1, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The real program, on its own, so that nothing of another measure counts.
void BM_GameplayMemory(benchmark::State& state) {
  const std::string scene = "Gameplay " + std::to_string(state.range(0));
  const bool windowed = state.range(1) == 1;
  const std::filesystem::path data = FreshDataFolder();
  long peakKilobytes = 0;
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      setenv("LP_NUM_THREADS", "2", 0);
      const std::string dataDir = data.string();
      if (windowed) {
        ::execl(SKIRMISH_PROGRAM, SKIRMISH_PROGRAM, "--scene", scene.c_str(), "--frames", "600",
                "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
      } else {
        ::execl(SKIRMISH_PROGRAM, SKIRMISH_PROGRAM, "--headless", "--scene", scene.c_str(),
                "--frames", "600", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
      }
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not play the level to its end");
      return;
    }
    peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(BM_GameplayMemory)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
