#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/menu/MenuFixture.h"

namespace {

using game::UIScreenType;
using menu_testing::MenuTest;
using enum game::UIScreenType;

const std::vector<UIScreenType> kSomeScreens = {MainMenu, Settings, Store, Mode_Selection};
const std::vector<MenuTest::Nav> kSomeNavigation = {{MainMenu, Settings}, {MainMenu, Store}};

TEST_F(MenuTest, StartsOnTheOneVisibleScreenWithEveryKeyAndAnEmptyHistory) {
  engine::Input::Of(world).SetCursorLockMode(engine::CursorLockMode::Locked);
  engine::Input::Of(world).SetCursorVisible(false);
  BuildRoot(kSomeScreens, kSomeNavigation);

  EXPECT_EQ(Active(), MainMenu);
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(manager->screenRefs.size(), 11u);
  EXPECT_FALSE(manager->screenRefs.at(DailyBonus));
  EXPECT_EQ(manager->popup.Get(), popup);
  EXPECT_EQ(engine::Input::Of(world).cursorLockMode(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Input::Of(world).cursorVisible());
}

TEST_F(MenuTest, RegistersDirectChildrenOnlyTheLastScreenOfATypeAndTheFirstPopup) {
  engine::World::BuildScope scope(world);
  BuildRoot({MainMenu, Settings});
  game::UIScreen& second = AddScreen(*root, Settings);
  AddScreen(screens.at(MainMenu)->node(), Store);  // a grandchild
  game::UIPopup* first = popup;
  AddPopup(*root);
  manager->Init();  // again, with the later children

  EXPECT_EQ(manager->screenRefs.at(Settings).Get(), &second);
  EXPECT_FALSE(manager->screenRefs.at(Store));
  EXPECT_EQ(manager->popup.Get(), first);
}

TEST_F(MenuTest, ARootWithOneChildRegistersNothingAndEveryShowLogsTheMissingScreen) {
  engine::LogCapture log;
  BuildRoot({MainMenu}, {}, /*withPopup=*/false);
  world.Destroy(*fader);
  StepFrames(1);
  manager->Init();

  EXPECT_EQ(manager->GetActiveScreen(), nullptr);
  manager->ShowScreen(MainMenu);
  EXPECT_EQ(log.Count("MainMenu screen is missing from the UI Root"), 1u);
  EXPECT_EQ(manager->GetActiveScreen(), nullptr);
}

TEST_F(MenuTest, GoingToAScreenFadesTheOldOutCompletelyBeforeTheNewFadesIn) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  Press(MainMenu, Settings);

  EXPECT_EQ(History(), std::vector{MainMenu});
  EXPECT_FALSE(screens.at(MainMenu)->canvasGroup->blocksRaycasts);  // at once
  float lastAlpha = 2.0f;
  while (Alpha(MainMenu) > 0.0f) {
    EXPECT_EQ(Active(), MainMenu) << "the old screen stays active while it fades";
    EXPECT_EQ(Alpha(Settings), 0.0f);
    EXPECT_LT(Alpha(MainMenu), lastAlpha);
    lastAlpha = Alpha(MainMenu);
    StepFrames(1);
  }
  EXPECT_EQ(Active(), Settings);
  EXPECT_TRUE(screens.at(Settings)->canvasGroup->blocksRaycasts);
  SettleFades();
  EXPECT_EQ(Alpha(Settings), 1.0f);

  Back(Settings);
  SettleFades();
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(Alpha(MainMenu), 1.0f);
  EXPECT_EQ(Alpha(Settings), 0.0f);
  EXPECT_TRUE(History().empty());
}

TEST_F(MenuTest, GoingToTheActiveScreenPushesItOnlyOntoAnEmptyHistory) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  manager->GoToScreen(MainMenu);
  SettleFades();
  EXPECT_EQ(History(), std::vector{MainMenu});
  EXPECT_EQ(Alpha(MainMenu), 1.0f);

  manager->GoToScreen(MainMenu);
  SettleFades();
  EXPECT_EQ(History(), std::vector{MainMenu});
}

TEST_F(MenuTest, TwoBacksDuringOneFadeOutPopOnlyOnce) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  manager->GoToScreen(Settings);
  SettleFades();
  manager->GoToScreen(Store);
  SettleFades();
  ASSERT_EQ(History(), (std::vector{MainMenu, Settings}));

  manager->GoBack();
  StepFrames(2);
  EXPECT_EQ(History(), (std::vector{MainMenu, Settings})) << "the pop waits for the fade-out";
  manager->GoBack();
  SettleFades();
  EXPECT_EQ(History(), std::vector{MainMenu});
  EXPECT_EQ(Active(), Settings);
}

TEST_F(MenuTest, BackWithAnEmptyHistoryDoesNothing) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  Back(MainMenu);
  StepFrames(30);
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(Alpha(MainMenu), 1.0f);
}

TEST_F(MenuTest, NoFadeMovesAtTimeScaleZero) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  engine::Time::SetTimeScale(0.0f);
  manager->GoToScreen(Settings);
  StepFrames(60);
  EXPECT_EQ(Alpha(MainMenu), 1.0f);
  EXPECT_EQ(Active(), MainMenu);
  engine::Time::SetTimeScale(1.0f);
  SettleFades();
  EXPECT_EQ(Active(), Settings);
}

TEST_F(MenuTest, GoingToAMissingScreenLogsAndLeavesTheOldScreenActiveButHidden) {
  engine::LogCapture log;
  BuildRoot(kSomeScreens, kSomeNavigation);
  manager->GoToScreen(DailyBonus);
  SettleFades();

  EXPECT_EQ(log.Count("DailyBonus screen is missing from the UI Root"), 1u);
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(Alpha(MainMenu), 0.0f);
  EXPECT_FALSE(screens.at(MainMenu)->canvasGroup->blocksRaycasts);

  manager->GoBack();  // from there the history still works
  SettleFades();
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(Alpha(MainMenu), 1.0f);
}

TEST_F(MenuTest, AfterHidingTheActiveScreenBackShowsTheScreenBelowAtOnce) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  manager->GoToScreen(Settings);
  SettleFades();
  manager->HideScreen(Settings);
  EXPECT_EQ(manager->GetActiveScreen(), nullptr);
  manager->HideScreen(DailyBonus);  // absent: silently nothing

  manager->GoBack();
  SettleFades();
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(Alpha(MainMenu), 1.0f);
  EXPECT_TRUE(History().empty());
}

TEST_F(MenuTest, ReversingAFadeKeepsItsVelocityAndReplacesThePostFadeAction) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  game::UIScreen& menu = *screens.at(MainMenu);
  int hidden = 0;
  int shown = 0;
  menu.Hide([&] { ++hidden; });
  StepFrames(3);
  const float velocity = menu.currentVelocity;
  ASSERT_LT(velocity, 0.0f);
  menu.Show([&] { ++shown; });
  EXPECT_EQ(menu.currentVelocity, velocity);
  SettleFades();
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Alpha(MainMenu), 1.0f);
}

TEST_F(MenuTest, ShowAndHideFireTheScreensEventsAndIsVisibleLeavesTouchesAlone) {
  BuildRoot(kSomeScreens, kSomeNavigation);
  game::UIScreen& settings = *screens.at(Settings);
  std::vector<std::string> events;
  settings.OnShow.AddListener([&] { events.push_back("show"); });
  settings.OnHide.AddListener([&] { events.push_back("hide"); });
  settings.Show();
  settings.Hide();
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));

  settings.SetIsVisible(true);
  EXPECT_TRUE(settings.isFading);
  EXPECT_EQ(settings.targetAlpha, 1.0f);
  EXPECT_FALSE(settings.canvasGroup->blocksRaycasts);
}

TEST_F(MenuTest, IsApproximatelyIsStrict) {
  EXPECT_TRUE(game::UIScreen::IsApproximately(0.995f, 1.0f, 0.01f));
  EXPECT_FALSE(game::UIScreen::IsApproximately(0.5f, 1.0f, 0.5f));
}

}  // namespace
