/*
 * Loads the real menu scene and checks how it is wired: the screens, popup and fader the manager
 * holds, the buttons that lead between screens, the icons on the bottom row and the timed step
 * from Loading into a gameplay scene. Press invokes a button's click handler directly, and
 * SettleFades steps frames until the change of screen has ended, so that the active screen is read
 * at rest and not in mid-fade.
 */
#include "support/CanvasBoxes.h"
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "content/menu/MenuScreenTable.h"
#include "content/ui/IconSet.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/UIPopup.h"

namespace {

using game::UIScreenType;
using menu_scene_test::MenuSceneTest;
using testing_support::CanvasBox;
using testing_support::Inside;
using testing_support::Overlap;
using enum game::UIScreenType;

TEST_F(MenuSceneTest, TheUIRootHoldsEveryScreenThePopupAndTheFaderWithTheMainMenuShown) {
  LoadMenu();
  for (UIScreenType type : game::kAllUIScreenTypes) {
    EXPECT_TRUE(manager->screenRefs.at(type)) << game::ScreenTypeName(type);
  }
  ASSERT_TRUE(manager->popup);
  // A hidden popup is shrunk to scale 0 rather than taken away; PopupUp in the fixture takes scale
  // 1 as shown.
  EXPECT_EQ(manager->popup->node().transform().localScale().x, 0.0f);
  ASSERT_TRUE(manager->fader);
  EXPECT_FALSE(manager->fader->activeSelf());
  EXPECT_EQ(Active(), MainMenu);
  EXPECT_EQ(manager->GetActiveScreen()->canvasGroup->alpha, 1.0f);
}

TEST_F(MenuSceneTest, EveryScreenButTheMainMenuAndLoadingHasABackButtonThatLeadsBack) {
  // Made before the menu loads, so that messages from loading are caught as well as those from the
  // trips.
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
    // An empty history shows that Back took the entry off instead of adding the main menu as a
    // further step, so each round starts alike.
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

// The bottom row's buttons each show their icon beside the label, inside the button.
TEST_F(MenuSceneTest, TheBottomRowShowsAnIconOnEachButton) {
  LoadMenu();
  const struct {
    const char* button;
    const char* icon;
  } kButtons[] = {{"btn_Setting", "settings"},
                  {"btn_Store", "gift"},
                  {"btn_DailyBonus", "calendar"},
                  {"btn_Profile", "star"},
                  {"btn_FreeCash", "video"}};
  for (const auto& entry : kButtons) {
    SCOPED_TRACE(entry.button);
    engine::Node& button = ButtonOn(MainMenu, std::string("Buttons/") + entry.button).node();
    const engine::Node* icon = button.FindChild("Face/Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Sprite& sprite = icon->GetComponent<engine::Image>()->sprite;
    EXPECT_EQ(sprite.pixels, content::IconSet::Shared().Get(entry.icon).pixels);
    // CanvasBox brings the boxes into one shared space; icon, label and button each have their own
    // local rectangle and could not be compared otherwise.
    const engine::UiRect box = CanvasBox(*icon->GetComponent<engine::RectTransform>());
    const engine::UiRect label =
        CanvasBox(*button.FindChild("Face/Label")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(Inside(box, CanvasBox(*button.GetComponent<engine::RectTransform>())));
    EXPECT_FALSE(Overlap(box, label));
  }
}

TEST_F(MenuSceneTest, WeaponNextInACareerGoesToLoadingAndLoadsTheStoredEnvironmentASecondLater) {
  LoadMenu();
  store->SetInt(game::GameConfiguration::gameEnvironmentKey, 3);
  manager->GoToScreen(Weapon_Selection);
  SettleFades();
  Press(Weapon_Selection, "Area/btn_Next");
  // At 60 frames a second, 50 frames are about 0.83 s, still short of the second; the 15 more
  // below make 65 frames, about 1.08 s, just past it.
  StepFrames(50);
  EXPECT_EQ(Active(), Loading);
  EXPECT_EQ(world.activeScene()->index, content::kMainMenuSceneIndex) << "not before a second";
  StepFrames(15);
  EXPECT_EQ(world.activeScene()->name, "Gameplay 3");
}

}  // namespace
