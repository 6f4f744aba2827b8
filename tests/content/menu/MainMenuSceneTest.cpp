#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "content/menu/MenuScreenTable.h"
#include "engine/core/Log.h"
#include "game/menu/UIPopup.h"

namespace {

using game::UIScreenType;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

TEST_F(MenuSceneTest, TheUIRootHoldsEveryScreenThePopupAndTheFaderWithTheMainMenuShown) {
  LoadMenu();
  for (UIScreenType type : game::kAllUIScreenTypes) {
    EXPECT_TRUE(manager->screenRefs.at(type)) << game::ScreenTypeName(type);
  }
  ASSERT_TRUE(manager->popup);
  EXPECT_EQ(manager->popup->node().transform().localScale().x, 0.0f);
  ASSERT_TRUE(manager->fader);
  EXPECT_FALSE(manager->fader->activeSelf());
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(manager->GetActiveScreen()->canvasGroup->alpha, 1.0f);
}

TEST_F(MenuSceneTest, EveryScreenButTheMainMenuAndLoadingHasABackButtonThatLeadsBack) {
  engine::LogCapture log;
  LoadMenu();
  for (UIScreenType type : game::kAllUIScreenTypes) {
    if (type == MainMenu || type == Loading) {
      continue;
    }
    SCOPED_TRACE(std::string(game::ScreenTypeName(type)));
    manager->GoToScreen(type);
    SettleFades();
    ASSERT_EQ(Active(), type);
    Press(type, "btn_Back");
    SettleFades();
    EXPECT_EQ(Active(), MainMenu);
    EXPECT_TRUE(manager->historyStack.empty());
  }
  EXPECT_FALSE(log.Contains("missing"));
}

TEST_F(MenuSceneTest, TheMainMenusButtonsLeadToTheirScreens) {
  LoadMenu();
  const struct {
    const char* button;
    UIScreenType screen;
  } kButtons[] = {{"btn_Play", Mode_Selection},
                  {"Buttons/btn_Setting", Settings},
                  {"Buttons/btn_Store", Store},
                  {"Buttons/btn_DailyBonus", DailyBonus},
                  {"Buttons/btn_Profile", Player_Profile}};
  for (const auto& entry : kButtons) {
    SCOPED_TRACE(entry.button);
    Press(MainMenu, entry.button);
    SettleFades();
    EXPECT_EQ(Active(), entry.screen);
    manager->GoBack();
    SettleFades();
  }
}

TEST_F(MenuSceneTest, WeaponNextInACareerGoesToLoadingAndLoadsTheStoredEnvironmentASecondLater) {
  LoadMenu();
  store->SetInt(game::GameConfiguration::gameEnvironmentKey, 3);
  manager->GoToScreen(Weapon_Selection);
  SettleFades();
  Press(Weapon_Selection, "Area/btn_Next");
  StepFrames(50);
  EXPECT_EQ(Active(), Loading);
  EXPECT_EQ(world.activeScene()->index, content::kMainMenuSceneIndex) << "not before a second";
  StepFrames(15);
  EXPECT_EQ(world.activeScene()->name, "Gameplay 3");
}

}  // namespace
