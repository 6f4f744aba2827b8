#include "app/GameRun.h"

#include <atomic>
#include <csignal>
#include <random>

#include "content/scenes/SceneList.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace app {
namespace {

std::atomic<bool> interrupted = false;

void OnInterrupt(int /*signal*/) {
  interrupted = true;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  // The folder and the store report their own failures in the log.
  auto folder = engine::ResolveDataFolder(options.dataDir);
  if (!folder) {
    return 1;
  }
  auto store = engine::KeyValueStore::Open(folder.Value() / "store.db");
  if (!store) {
    return 1;
  }

  const uint32_t seed = options.seed.value_or(std::random_device{}());
  engine::World world({.seed = seed});
  world.services().Provide(std::move(store.Value()));
  if (!options.headless) {
    engine::Log::Info("skirmish: no window back end yet, running headless");
  }
  world.services().Provide<engine::AudioBackend>(std::make_unique<engine::NullAudioBackend>());
  content::RegisterScenes(world.scenes());
  world.LoadSceneNow(content::kSplashSceneIndex);

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  engine::RunHeadless(world, {.frames = options.frames}, &interrupted);
  return 0;
}

}  // namespace app
