/*
 * Runs the program's start from the splash through the main menu into a level, and notes each
 * change of active scene with its frame. Run is the one way frames are counted here: it steps
 * singly and appends to loads, which the test reads to prove that each scene is loaded once and at
 * the right time. The bars of the splash and the loading screen are sampled between frames, to
 * show that loading goes in visible stages.
 */
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/ui/Image.h"
#include "game/menu/InitialScene.h"
#include "game/menu/UILoading.h"
#include "game/services/IntegrationManager.h"

namespace {

using game::UIScreenType;
using menu_scene_test::MenuSceneTest;

// From the splash as the program starts it: the frames at which each scene became active.
class StartUpTest : public MenuSceneTest {
 protected:
  // Compares the active scene before and after every single frame. Stepping the whole count at
  // once would miss the frame of a change, and two changes would look like one.
  void Run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      const engine::SceneEntry* before = world.activeScene();
      StepFrames(1);
      if (world.activeScene() != before) {
        loads.push_back({world.activeScene()->name, world.clock().frameCount()});
      }
    }
  }

  struct Load {
    std::string scene;
    uint64_t frame;
  };
  std::vector<Load> loads;
};

TEST_F(StartUpTest, TheSplashLoadsTheMainMenuOnceAfterFiveSecondsAndThePathLeadsToALevel) {
  ASSERT_TRUE(world.LoadSceneNow(content::kSplashSceneIndex));
  auto* splash = world.FindComponent<game::InitialScene>();
  ASSERT_NE(splash, nullptr);
  // At 60 frames a second this is one frame short of 5 s.
  Run(299);
  EXPECT_TRUE(loads.empty()) << "not before 5 s";
  std::vector<float> splashBar;
  // The limit of 30 samples makes a load that never comes fail the assertion below instead of
  // looping for ever.
  while (loads.empty() && splashBar.size() < 30) {
    Run(1);
    // Once the load is noted the splash is no longer read, as it goes with its scene; 1 is
    // recorded instead. The last sample therefore stands for the load itself, and the one before
    // it is the last fill really drawn.
    splashBar.push_back(splash != nullptr && loads.empty() ? splash->img_Filler->fillAmount : 1.0f);
  }
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_GE(splashBar.size(), 3u) << "the splash's bar fills in steps";
  EXPECT_GT(splashBar[splashBar.size() - 2], 0.0f);
  EXPECT_EQ(loads[0].scene, "main-menu");
  Run(600);
  EXPECT_EQ(loads.size(), 1u) << "the main menu is loaded once";

  // Through the weapon screen's Next, as a first-run player would, to environment 1.
  manager = game::UIManager::Instance();
  manager->GoToScreen(UIScreenType::Weapon_Selection);
  SettleFades();
  Press(UIScreenType::Weapon_Selection, "Area/btn_Next");
  auto* loading = world.FindComponent<game::UILoading>(true);
  ASSERT_NE(loading, nullptr);
  Run(60);
  ASSERT_TRUE(loading->asy);
  // A share of the load is kept here, so isDone() can still be asked after the loading screen has
  // gone with the menu.
  const std::shared_ptr<const engine::SceneLoad> load = loading->asy;
  std::vector<float> progress;
  while (!load->isDone() && progress.size() < 20) {
    // The bar is read before the frame is run: while the load is unfinished the loading screen
    // still exists, but the next frame may take it away.
    progress.push_back(loading->img_Filler->fillAmount);
    Run(1);
  }
  EXPECT_GE(progress.size(), 3u) << "a staged load, drawn between its steps";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.back(), 0.0f);
  EXPECT_LT(progress.back(), 1.0f);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].scene, "Gameplay 1");
  Run(2);
  ASSERT_NE(game::IntegrationManager::Instance(), nullptr);
  EXPECT_EQ(game::IntegrationManager::Instance()->currentLevel, 1) << "sent with the quit event";

  world.LoadScene(content::kMainMenuSceneIndex);  // as the level's Home does
  Run(2);
  EXPECT_EQ(game::IntegrationManager::Instance()->currentLevel, 0);
}

}  // namespace
