// The main menu and the level list through the real renderer, offscreen. With
// SKIRMISH_SCREENSHOT_DIR set, every frame is also kept there under the test's name.
#include "support/OffscreenScreen.h"
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UILevelSelection.h"
#include "game/teamdeathmatch/TDMTeams.h"

namespace {

using engine::Vector4;
using game::UIScreenType;
using menu_scene_test::MenuSceneTest;

struct ScreenSize {
  const char* name;
  int width;
  int height;
  friend void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.name; }
};

class MenuScreenshotTest : public MenuSceneTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  std::string Named(const std::string& picture) const { return picture + "-" + GetParam().name; }

  // The mean colour of a square of `half` pixels either side of a widget's centre.
  static Vector4 MeanAround(const engine::Texture& image, const engine::RectTransform& rect,
                            int half) {
    const engine::Vector2 centre = rect.LocalToScreen({0.0f, 0.0f});
    Vector4 sum(0.0f);
    int count = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y) {
      for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
        sum += image.Pixel(x, y);
        ++count;
      }
    }
    return sum / static_cast<float>(count);
  }
  static float Brightness(Vector4 colour) { return (colour.x + colour.y + colour.z) / 3.0f; }
  engine::RectTransform& RectOf(UIScreenType screen, const std::string& path) {
    return *ButtonOn(screen, path).GetComponent<engine::RectTransform>();
  }
};

// Play stands out in the game's orange on the dark backdrop, its label white across it.
TEST_P(MenuScreenshotTest, TheMainMenuShowsPlayInTheGamesOrange) {
  testing_support::OffscreenScreen screen(world, GetParam().width, GetParam().height);
  if (!screen.ok()) {
    GTEST_SKIP() << screen.failure();
  }
  LoadMenu();
  StepFrames(2);
  const engine::Texture image = screen.Shoot(Named("main-menu"));
  ASSERT_GT(image.width, 0);
  const engine::RectTransform& play = RectOf(UIScreenType::MainMenu, "btn_Play");
  const Vector4 corner = image.Pixel(static_cast<int>(play.LocalToScreen({-150, 40}).x),
                                     static_cast<int>(play.LocalToScreen({-150, 40}).y));
  EXPECT_GT(corner.x, 0.7f);
  EXPECT_LT(corner.z, 0.4f);
  EXPECT_GT(Brightness(MeanAround(image, play, 20)), Brightness(corner) + 0.05f)
      << "the white label over the orange";
  EXPECT_LT(Brightness(image.Pixel(image.width / 2, image.height * 7 / 9)), 0.25f)
      << "the backdrop is dark";
}

// The open first level reads lighter than the covered, locked second one.
TEST_P(MenuScreenshotTest, TheLevelListCoversTheLockedLevels) {
  testing_support::OffscreenScreen screen(world, GetParam().width, GetParam().height);
  if (!screen.ok()) {
    GTEST_SKIP() << screen.failure();
  }
  LoadMenu();
  manager->GoToScreen(UIScreenType::Level_Selection);
  SettleFades();
  StepFrames(2);
  const engine::Texture image = screen.Shoot(Named("level-selection"));
  ASSERT_GT(image.width, 0);
  const auto& levels = *world.FindComponent<game::UILevelSelection>(true);
  const auto& first = *levels.ref_Level.at(0)->GetComponent<engine::RectTransform>();
  const auto& second = *levels.ref_Level.at(1)->GetComponent<engine::RectTransform>();
  EXPECT_GT(Brightness(MeanAround(image, first, 30)),
            Brightness(MeanAround(image, second, 30)) + 0.08f);
}

// The line-up once the countdown runs: both teams' slots filled side by side, the player's in
// its blue, the opponents' in red, the countdown and START below them.
TEST_P(MenuScreenshotTest, TheLineUpShowsBothTeamsAndTheCountdown) {
  LoadMenu();
  game::GameConfiguration::isTDMMode() = true;
  manager->GoToScreen(UIScreenType::TDMTeams);
  auto& lineUp = *world.FindComponent<game::TDMTeams>(true);
  lineUp.Init();
  // The ten seconds of filling are not looked at: they run headless, and only the frame shot
  // is drawn.
  StepFrames(10 * 60 - 1);
  testing_support::OffscreenScreen screen(world, GetParam().width, GetParam().height);
  if (!screen.ok()) {
    GTEST_SKIP() << screen.failure();
  }
  StepFrames(1);
  ASSERT_TRUE(lineUp.btn_Start->node().activeSelf());
  const engine::Texture image = screen.Shoot(Named("line-up"));
  ASSERT_GT(image.width, 0);
  const auto stripe = [&](const engine::Handle<game::MemberItem>& slot) {
    return MeanAround(image,
                      *slot->node().FindChild("Stripe")->GetComponent<engine::RectTransform>(), 1);
  };
  EXPECT_GT(stripe(lineUp.teamA[4]).z, 0.8f) << "team A's blue";
  EXPECT_GT(stripe(lineUp.teamB[0]).x, 0.8f) << "team B's red";
  EXPECT_LT(stripe(lineUp.teamB[0]).z, 0.5f);
}

// On a phone with a notch on the left the sky fills the screen beneath it and the menu starts
// clear of it: the Exit button in the upper left lies beside the notch.
TEST_F(MenuSceneTest, TheMainMenuKeepsClearOfAPhonesNotch) {
  testing_support::OffscreenScreen screen(world, 1200, 540);
  if (!screen.ok()) {
    GTEST_SKIP() << screen.failure();
  }
  constexpr float kNotch = 55.0f;  // the phone's 110 pixels of 2400, at half its size
  engine::Input::Of(world).SetSafeAreaInsets({.left = kNotch, .right = 20.0f, .bottom = 15.0f});
  LoadMenu();
  StepFrames(2);
  const engine::Texture image = screen.Shoot("main-menu-notch");
  ASSERT_GT(image.width, 0);
  const auto& exit =
      *ButtonOn(UIScreenType::MainMenu, "btn_Exit").GetComponent<engine::RectTransform>();
  EXPECT_GE(exit.LocalToScreen(exit.rect().min()).x, kNotch);
  const engine::Vector2 centre = exit.LocalToScreen({0.0f, 0.0f});
  const Vector4 button = image.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
  const Vector4 beneath = image.Pixel(static_cast<int>(kNotch / 2), static_cast<int>(centre.y));
  EXPECT_GT(button.x, 0.6f) << "the red of the way out";
  EXPECT_LT(beneath.x, 0.3f);
  EXPECT_GT(beneath.z, 0.1f) << "the sky, not black";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreenshotTest,
                         ::testing::Values(ScreenSize{"landscape", 1280, 720},
                                           ScreenSize{"wide", 2400, 1080}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
