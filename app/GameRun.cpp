#include "app/GameRun.h"

#include <atomic>
#include <csignal>
#include <random>
#include <vector>

#include "content/ads/HouseAdverts.h"
#include "content/promo/PromotionFeedNode.h"
#include "content/scenes/SceneList.h"
#include "content/teamdeathmatch/QuickMatch.h"
#include "content/ui/AppIcon.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedLoop.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/FrameTimeReadout.h"
#include "game/menu/MenuBot.h"
#include "game/menu/UISetting.h"
#include "game/npc/AIDebugOverlay.h"
#include "game/npc/PlayerBot.h"
#include "game/state/GameConfiguration.h"

namespace app {
namespace {

std::atomic<bool> interrupted = false;

void OnInterrupt(int /*signal*/) {
  interrupted = true;
}

// Without a window there is nobody to show a browser to: links are logged instead.
void LogLinksInsteadOfOpeningThem() {
  engine::SetUrlHandler([](const std::string& url) -> engine::Result<bool> {
    engine::Log::Info("skirmish: would open {}", url);
    return true;
  });
}

// Real sound with a window; a headless run, or a machine without a sound
// device (OpenAL has logged why), records what would have played.
void InstallAudio(engine::World& world, bool headless) {
  if (!headless) {
    if (auto openal = engine::OpenALAudioBackend::Open()) {
      engine::AudioBackend::Install(world, std::move(openal.Value()));
      return;
    }
  }
  engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
}

bool ProvideServices(engine::World& world, const std::filesystem::path& dataFolder, bool headless) {
  auto store = engine::KeyValueStore::Open(dataFolder / "store.db");
  if (!store) {
    return false;  // the store has logged why
  }
  world.services().Provide(std::move(store.Value()));
  // Before the first scene, whichever it is, so that every scene reads the first-run values.
  game::GameConfiguration::SetDefaultValuesOnFirstRun();
  InstallAudio(world, headless);
  return true;
}

// Our own advert network with the game's adverts, and the analytics events' file beside the
// store.
void InstallAdvertsAndAnalytics(engine::World& world, engine::HouseAdSettings adverts,
                                uint32_t seed, const std::filesystem::path& dataFolder) {
  adverts.seed = seed;
  engine::AdsSdk::Install(
      world, std::make_unique<engine::HouseAdNetwork>(adverts, content::HouseAdverts()));
  engine::Analytics::Install(world, dataFolder / "analytics.jsonl");
}

// Draws through GL into the window, following its size; headless runs keep the
// null renderer, which plans frames without drawing.
bool InstallRenderer(engine::World& world, engine::Window* window) {
  if (window == nullptr) {
    return true;
  }
  const engine::PixelSize size = window->drawableSize();
  if (!engine::GlRenderer::Install(world, size.width, size.height)) {
    return false;  // the renderer has logged why
  }
  world.AddPhaseHook(engine::FramePhase::Input, [&world, window] {
    const engine::PixelSize current = window->drawableSize();
    engine::Renderer::Of(world).SetScreenSize(current.width, current.height);
  });
  return true;
}

// Saves each frame asked for once the renderer has drawn it, before the window shows it. A
// screenshot that cannot be saved (the renderer has logged why) ends the run, which then fails.
void ScheduleScreenshots(engine::World& world,
                         const std::vector<LaunchOptions::Screenshot>& screenshots, bool& failed) {
  if (screenshots.empty()) {
    return;
  }
  world.AddPhaseHook(engine::FramePhase::Audio, [&world, &failed, screenshots] {
    for (const LaunchOptions::Screenshot& screenshot : screenshots) {
      if (world.clock().frameCount() == screenshot.frame &&
          !engine::Renderer::Of(world).SaveScreenshot(screenshot.file)) {
        engine::Log::Error("skirmish: stopping at frame {}, whose screenshot was not saved",
                           screenshot.frame);
        failed = true;
        world.RequestQuit();
      }
    }
  });
}

// The named scene, or the splash that starts the game.
bool LoadFirstScene(engine::World& world, const std::optional<std::string>& scene) {
  if (!scene) {
    return world.LoadSceneNow(content::kSplashSceneIndex);
  }
  const engine::SceneEntry* entry = world.scenes().Find(*scene);
  if (entry == nullptr) {
    engine::Log::Error("skirmish: there is no scene \"{}\"", *scene);
    return false;
  }
  return world.LoadSceneNow(entry->index);
}

engine::WindowSettings WindowSettingsFor(const LaunchOptions& options) {
  engine::WindowSettings settings;
  if (options.phone) {
    settings.device = engine::DeviceProfile{};
    settings.frameRateCap = 60;  // phones show at most 60 frames a second
  }
  return settings;
}

void SetWindowIcon(engine::Window& window) {
  const engine::Texture icon = content::AppIconPicture(64);
  window.SetIcon(icon.width, icon.height, icon.pixels);
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  // From the very start: Ctrl-C during start-up still ends the run through the world's quit.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  // Each step below logs its own failure.
  auto folder = engine::ResolveDataFolder(options.dataDir);
  if (!folder) {
    return 1;
  }
  // The window outlives the world, so GL objects die while their context exists.
  std::unique_ptr<engine::Window> window;
  if (options.headless) {
    LogLinksInsteadOfOpeningThem();
  } else {
    auto created = engine::Window::Create(WindowSettingsFor(options));
    if (!created) {
      return 1;
    }
    window = std::move(created.Value());
    SetWindowIcon(*window);
  }

  const uint32_t seed = options.seed.value_or(std::random_device{}());
  engine::World world({.seed = seed});
  if (!ProvideServices(world, folder.Value(), options.headless)) {
    return 1;
  }
  InstallAdvertsAndAnalytics(world, options.adverts, seed, folder.Value());
  if (options.inputScript) {
    auto script = engine::InputScript::Load(*options.inputScript);
    if (!script) {
      return 1;
    }
    engine::InputScriptPlayer::Play(world, std::move(script.Value()));
  }
  if (!InstallRenderer(world, window.get())) {
    return 1;
  }
  game::UISetting::InitGraphic(world);
  if (options.showFrameTime) {
    engine::FrameTimeReadout::Show(world);
  }
  bool screenshotFailed = false;
  ScheduleScreenshots(world, options.screenshots, screenshotFailed);
  content::RegisterScenes(world.scenes());
  if (options.debugAi) {
    game::AIDebugOverlay::Install(world);
  }
  if (options.autoplay) {
    game::Autoplay::Install(world);
    game::MenuBot::Install(world);
  }
  if (options.feedUrl) {
    content::SetPromotionFeedUrl(world, *options.feedUrl);
  }
  std::optional<std::string> firstScene = options.scene;
  if (options.tdm) {
    firstScene = content::PrepareQuickMatch(world, options.scene);
  }
  if (!LoadFirstScene(world, firstScene)) {
    return 1;
  }

  if (window) {
    // A counted run steps like a headless one, so its screenshots and input scripts line up
    // with frame numbers whatever the machine's speed.
    const std::optional<double> step = options.frames ? std::optional(1.0 / 60.0) : std::nullopt;
    engine::RunWindowed(world, *window, {.frames = options.frames, .fixedStepSeconds = step},
                        &interrupted);
  } else {
    engine::RunHeadless(world, {.frames = options.frames}, &interrupted);
  }
  return screenshotFailed ? 1 : 0;
}

}  // namespace app
