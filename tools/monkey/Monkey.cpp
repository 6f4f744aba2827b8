// Taps, drags and presses keys at random over the menus, headless and seeded, for a given
// number of seconds of game time, and fails (exit code 1, saying why) if the game logs an
// error or leaves the player on a screen with no way back. Levels the monkey walks into are
// left again through the main menu's load a few seconds in, as their Home button would.
//
//   monkey SECONDS SEED [DATA_DIR]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/ads/HouseAdverts.h"
#include "content/scenes/SceneList.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPopup.h"
#include "game/state/GameConfiguration.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr engine::Vector2 kScreen{1280.0f, 720.0f};
constexpr double kStuckSeconds = 20.0;  // on a screen or advert with no way on, at most
constexpr double kLevelSeconds = 4.0;   // in a level before going home

using game::UIScreenType;

// Passes the button through if it is active and interactable, otherwise gives null, so callers can
// use the result as a yes or no; a missing button counts as unusable.
engine::Button* Usable(engine::Button* button) {
  return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable() ? button
                                                                                       : nullptr;
}

// Plays one run. Each frame needs one Step and then one Check, since Check measures time by adding
// kStep per call. A gesture outlives the frame it began in, so the finger's state is kept between
// calls.
class Monkey {
 public:
  Monkey(engine::World& world, uint32_t seed) : world_(world), random_(seed) {}

  // One frame of mischief: maybe a press, then the frame.
  void Step() {
    // Input is fed before the world steps, so the frame that follows can react to it.
    Act();
    world_.Step(kStep);
    ++frames_;
  }

  // Why the player is stuck, or empty.
  std::string Check() {
    const bool advert = engine::AdsSdk::Of(world_).IsShowingFullScreen();
    game::UIManager* manager = world_.FindComponent<game::UIManager>();
    const std::string scene = world_.activeScene() ? world_.activeScene()->name : "";
    if (scene.starts_with("Gameplay")) {
      levelSeconds_ += kStep;
      // An advert postpones the departure without stopping the clock, so a level that is overdue
      // is left on the first frame after the advert closes.
      if (levelSeconds_ > kLevelSeconds && !advert) {
        world_.LoadScene(content::kMainMenuSceneIndex);
        levelSeconds_ = 0.0;
        ++levels_;
      }
      stuckSeconds_ = 0.0;
      return {};
    }
    levelSeconds_ = 0.0;
    // One good frame restarts the clock, so only an unbroken stretch counts. The advert is tested
    // before WayOn, which therefore records no screen visit while one is showing.
    if (manager == nullptr || advert || WayOn(*manager)) {
      stuckSeconds_ = 0.0;
      return {};
    }
    stuckSeconds_ += kStep;
    // At 60 steps a second this takes about 1200 frames in a row.
    if (stuckSeconds_ < kStuckSeconds) {
      return {};
    }
    const game::UIScreen* screen = manager->GetActiveScreen();
    return "no way back from " +
           std::string(screen ? game::ScreenTypeName(screen->screenID) : "no screen") + " for " +
           std::to_string(static_cast<int>(kStuckSeconds)) + " s";
  }

  void Report() const {
    std::printf("monkey: %llu frames, %d presses, %d levels entered, %d exits confirmed; screens:",
                static_cast<unsigned long long>(frames_), presses_, levels_,
                world_.quitRequested() ? 1 : 0);
    for (const auto& [type, count] : visits_) {
      std::printf(" %s %d", std::string(game::ScreenTypeName(type)).c_str(), count);
    }
    std::printf("\n");
  }

 private:
  // Something on the screen leads on: the main menu, a usable back button, a popup's button,
  // or the loading screen, which leads into a level by itself.
  bool WayOn(game::UIManager& manager) {
    // An open popup decides alone: the screen behind it is not asked, even if its back button
    // would work.
    if (const game::UIPopup* popup = manager.popup.Get();
        popup != nullptr && popup->targetScale == 1.0f) {
      return Usable(popup->button1.Get()) || Usable(popup->button2.Get());
    }
    const game::UIScreen* screen = manager.GetActiveScreen();
    if (screen == nullptr || !screen->visibility || screen->isFading) {
      return false;
    }
    // Counts arrivals, not frames: staying on a screen for 300 frames adds one visit.
    if (screen->screenID != lastScreen_) {
      lastScreen_ = screen->screenID;
      ++visits_[screen->screenID];
    }
    return screen->screenID == UIScreenType::MainMenu ||
           screen->screenID == UIScreenType::Loading || Usable(screen->backButton.Get());
  }

  // Gathers the usable buttons from the same place WayOn looks, the open popup or else the active
  // screen, so taps aimed at buttons don't go to what lies behind a popup.
  std::vector<engine::Button*> Buttons(game::UIManager& manager) const {
    engine::Node* root = nullptr;
    if (const game::UIPopup* popup = manager.popup.Get();
        popup != nullptr && popup->targetScale == 1.0f) {
      root = &popup->node();
    } else if (const game::UIScreen* screen = manager.GetActiveScreen()) {
      root = &screen->node();
    }
    std::vector<engine::Button*> buttons;
    if (root != nullptr) {
      for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
        if (Usable(button)) {
          buttons.push_back(button);
        }
      }
    }
    return buttons;
  }

  // Either carries on the gesture under way or, with none, rolls for a new one. No key or second
  // finger comes while a finger is down, which is why one finger id is enough.
  void Act() {
    engine::Input& input = engine::Input::Of(world_);
    if (fingerDown_) {
      // A finger down stays for a few frames, dragging, then lifts.
      position_ += dragStep_;
      input.Feed(engine::FingerEvent{1, engine::FingerAction::Move, position_});
      // A tap starts with fingerFrames_ at 2: Down on the first frame, Move on the second, Move
      // and Up on the third.
      if (--fingerFrames_ <= 0) {
        input.Feed(engine::FingerEvent{1, engine::FingerAction::Up, position_});
        fingerDown_ = false;
      }
      return;
    }
    // About three actions a second.
    if (Uniform(0.0f, 1.0f) > 0.05f) {
      return;
    }
    const float roll = Uniform(0.0f, 1.0f);
    if (roll < 0.75f) {
      Touch(input);
    } else {
      PressKey(input);
    }
  }

  void Touch(engine::Input& input) {
    game::UIManager* manager = world_.FindComponent<game::UIManager>();
    const std::vector<engine::Button*> buttons =
        manager != nullptr ? Buttons(*manager) : std::vector<engine::Button*>{};
    // Over an advert, often where its close button shows (the top right corner); otherwise
    // mostly on a button, sometimes anywhere.
    if (engine::AdsSdk::Of(world_).IsShowingFullScreen() && Uniform(0.0f, 1.0f) < 0.5f) {
      position_ = {kScreen.x - 64.0f + Uniform(-20.0f, 20.0f), 64.0f + Uniform(-20.0f, 20.0f)};
    } else if (!buttons.empty() && Uniform(0.0f, 1.0f) < 0.8f) {
      // Stopping at 0.999 keeps the index inside the list: with 5 buttons the product stays below
      // 5 and truncates to 0 to 4.
      const engine::Button& button =
          *buttons[static_cast<size_t>(Uniform(0.0f, 0.999f) * buttons.size())];
      position_ = button.GetComponent<engine::RectTransform>()->LocalToScreen({0.0f, 0.0f});
    } else {
      position_ = {Uniform(0.0f, kScreen.x), Uniform(0.0f, kScreen.y)};
    }
    const bool drag = Uniform(0.0f, 1.0f) < 0.2f;
    // The step is added once a frame, up to 12 along each axis, and position_ is not clamped, so a
    // long drag can leave the screen.
    dragStep_ = drag ? engine::Vector2{Uniform(-12.0f, 12.0f), Uniform(-12.0f, 12.0f)}
                     : engine::Vector2{0.0f, 0.0f};
    fingerFrames_ = drag ? 10 + static_cast<int>(Uniform(0.0f, 20.0f)) : 2;
    fingerDown_ = true;
    ++presses_;
    input.Feed(engine::FingerEvent{1, engine::FingerAction::Down, position_});
  }

  void PressKey(engine::Input& input) {
    static constexpr engine::KeyCode kKeys[] = {
        engine::KeyCode::Escape, engine::KeyCode::Enter, engine::KeyCode::Up,
        engine::KeyCode::Down,   engine::KeyCode::Left,  engine::KeyCode::Right,
        engine::KeyCode::Space,  engine::KeyCode::A,     engine::KeyCode::Tab};
    const engine::KeyCode key =
        kKeys[static_cast<size_t>(Uniform(0.0f, 0.999f) * std::size(kKeys))];
    // Press and release are both fed before the world steps, so the key is never held across
    // frames.
    input.Feed(engine::KeyEvent{key, true});
    input.Feed(engine::KeyEvent{key, false});
    ++presses_;
  }

  // The standard fixes mt19937's numbers but not this distribution's, so a seed may play out
  // differently with another standard library.
  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
  }

  engine::World& world_;
  std::mt19937 random_;
  uint64_t frames_ = 0;
  int presses_ = 0;
  int levels_ = 0;
  double stuckSeconds_ = 0.0;
  double levelSeconds_ = 0.0;
  bool fingerDown_ = false;
  int fingerFrames_ = 0;
  engine::Vector2 position_{0.0f, 0.0f};
  engine::Vector2 dragStep_{0.0f, 0.0f};
  std::map<UIScreenType, int> visits_;
  UIScreenType lastScreen_ = UIScreenType::TDMTeams;
};

// Prepares the game in the given world: the services go in before the splash scene loads, so that
// its components can find them. False means that the store did not open or the scene did not load.
bool SetUp(engine::World& world, const std::filesystem::path& folder, uint32_t seed) {
  auto store = engine::KeyValueStore::Open(folder / "store.db");
  if (!store) {
    return false;
  }
  world.services().Provide(std::move(store.Value()));
  game::GameConfiguration::SetDefaultValuesOnFirstRun();
  engine::AudioBackend::Install(world, std::make_unique<engine::NullAudioBackend>());
  engine::HouseAdSettings adverts;
  adverts.seed = seed;
  engine::AdsSdk::Install(
      world, std::make_unique<engine::HouseAdNetwork>(adverts, content::HouseAdverts()));
  engine::Analytics::Install(world, folder / "analytics.jsonl");
  // Renderer and input get the same size, which is also the range Touch picks from; if they
  // differed, taps could miss the buttons.
  engine::Renderer::Of(world).SetScreenSize(static_cast<int>(kScreen.x),
                                            static_cast<int>(kScreen.y));
  engine::Input::Of(world).SetScreenSize(kScreen);
  // Links are written down, never opened.
  engine::SetUrlHandler([](const std::string&) { return engine::Result<bool>(true); });
  content::RegisterScenes(world.scenes());
  return world.LoadSceneNow(content::kSplashSceneIndex);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: monkey SECONDS SEED [DATA_DIR]\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const std::filesystem::path folder =
      argc > 3 ? std::filesystem::path(argv[3])
               : std::filesystem::temp_directory_path() / ("monkey-" + std::to_string(seed));
  // Deletes whatever is in the folder, a DATA_DIR given by the caller included, so that no saved
  // state from an earlier run changes this one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  std::vector<std::string> errors;
  // Installed before the world exists, so an error logged during set-up counts too and ends the
  // run before its first frame.
  engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) {
      errors.emplace_back(line);
    }
  });
  std::string failure;
  {
    // The block ends the world's life before the sink is taken away, so errors logged while it is
    // torn down are still collected.
    engine::World world({.seed = seed});
    if (!SetUp(world, folder, seed)) {
      std::fprintf(stderr, "monkey: the game could not start\n");
      return 1;
    }
    Monkey monkey(world, seed);
    const auto frames = static_cast<uint64_t>(seconds / kStep);
    for (uint64_t frame = 0; frame < frames && failure.empty() && errors.empty(); ++frame) {
      monkey.Step();
      failure = monkey.Check();
    }
    monkey.Report();
  }
  engine::Log::SetSink({});
  for (const std::string& error : errors) {
    std::fprintf(stderr, "monkey: the game logged an error: %s\n", error.c_str());
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "monkey: %s\n", failure.c_str());
  }
  return failure.empty() && errors.empty() ? 0 : 1;
}
