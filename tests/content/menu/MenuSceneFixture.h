#pragma once

#include <memory>
#include <string>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"

#include "content/mission/MissionFixture.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPopup.h"
#include "game/mission/Adverts.h"
#include "game/state/GameConfiguration.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace menu_scene_test {

using game::UIScreenType;

using mission_test::FakeAdverts;

// The game's real main-menu scene, headless at 60 Hz, over a store with the first-run values.
class MenuSceneTest : public testing_support::StoredWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    UseNullAudio();
    content::RegisterScenes(world.scenes());
    game::GameConfiguration::SetDefaultValuesOnFirstRun();
    engine::Renderer::Of(world).SetScreenSize(1280, 720);
    engine::Input::Of(world).SetScreenSize({1280.0f, 720.0f});
    // So that the daily bonus does not open by itself in the middle of a test.
    ClaimedToday();
  }

  void PressKey(engine::KeyCode key) {
    engine::Input::Of(world).Feed(engine::KeyEvent{key, true});
    StepFrames(1);
    engine::Input::Of(world).Feed(engine::KeyEvent{key, false});
    StepFrames(1);
  }

  // Today's daily reward taken already, so the daily bonus does not open by itself (how every
  // test starts), or the first day's reward waiting, as on a first start.
  void NothingClaimedYet() {
    store->SetInt(kit::DailyRewardCalendar::kClaimedKey, 0);
    store->SetInt(kit::DailyRewardCalendar::kLastClaimDayKey, 0);
  }
  void ClaimedToday() {
    store->SetInt(kit::DailyRewardCalendar::kClaimedKey, 1);
    store->SetInt(
        kit::DailyRewardCalendar::kLastClaimDayKey,
        static_cast<int>(kit::DailyRewardCalendar::LocalToday().time_since_epoch().count()));
  }

  void LoadMenu() {
    ASSERT_TRUE(world.LoadSceneNow(content::kMainMenuSceneIndex));
    manager = game::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    StepFrames(1);
  }

  // The button of that name on the screen, found by path below the screen's node.
  engine::Button& ButtonOn(UIScreenType screen, const std::string& path) {
    engine::Node* node = manager->screenRefs.at(screen)->node().FindChild(path);
    EXPECT_NE(node, nullptr) << path;
    return *node->GetComponent<engine::Button>();
  }

  void Press(UIScreenType screen, const std::string& path) {
    ButtonOn(screen, path).onClick.Invoke();
  }

  // Steps until no screen fades (at most 3 s).
  void SettleFades() {
    for (int frame = 0; frame < 180; ++frame) {
      bool moving = false;
      for (const auto& [type, screen] : manager->screenRefs) {
        moving = moving || (screen && screen->isFading);
      }
      if (!moving) {
        return;
      }
      StepFrames(1);
    }
  }

  UIScreenType Active() { return manager->GetActiveScreen()->screenID; }

  FakeAdverts& InstallAdverts() {
    auto fake = std::make_unique<FakeAdverts>();
    FakeAdverts& adverts = *fake;
    game::Adverts::Install(world, std::move(fake));
    return adverts;
  }

  // The popup once grown (or shrunk) to rest.
  game::UIPopup& SettledPopup() {
    for (int frame = 0; frame < 120 && manager->popup->isScaling; ++frame) {
      StepFrames(1);
    }
    return *manager->popup;
  }
  bool PopupUp() { return SettledPopup().node().transform().localScale().x == 1.0f; }
  void PressPopup(int button) {
    (button == 1 ? manager->popup->button1 : manager->popup->button2)->onClick.Invoke();
  }

  game::UIManager* manager = nullptr;
};

}  // namespace menu_scene_test
