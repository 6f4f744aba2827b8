/*
 * Drives the menu's selection screens through their own buttons and checks both the screen that
 * follows and the value each choice leaves in the store. Two tests walk the career and team
 * deathmatch routes as far as the weapons; the other two cover which level tiles are open, by
 * stored value or by a watched video. Values the tiles depend on go into the store before
 * LoadMenu, and a tile is looked up only once the menu is loaded.
 */
#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "game/menu/UIGameLevel.h"
#include "game/menu/UILevelSelection.h"

namespace {

using game::GameConfiguration;
using game::UIScreenType;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

class SelectionTest : public MenuSceneTest {
 protected:
  // A press may start a fade to another screen, so the fades are run out first; Active() read
  // after this is the screen arrived at.
  void Go(const std::string& button, UIScreenType from) {
    Press(from, button);
    SettleFades();
  }
  game::UIGameLevel& Tile(int level) {
    auto* list = world.FindComponent<game::UILevelSelection>(true);
    // Levels count from 1 and the list from 0, so level 4 is entry 3. A level past the end, or 0,
    // which wraps round to a huge index, makes at() throw.
    return *list->ref_Level.at(static_cast<size_t>(level - 1));
  }
  bool Locked(int level) { return Tile(level).img_Locked->node().activeSelf(); }
};

TEST_F(SelectionTest, CareerGoesThroughMapAndLevelToTheWeaponStoringEachChoice) {
  LoadMenu();
  Go("btn_Play", MainMenu);
  Go("Area/pnl_Career/btn_Career", Mode_Selection);
  EXPECT_FALSE(GameConfiguration::isTDMMode());
  EXPECT_EQ(store->GetInt(GameConfiguration::gameModeKey), 0);
  ASSERT_EQ(Active(), Environment_Selection);

  Go("Area/pnl_Environment3/btn_Environment3", Environment_Selection);
  EXPECT_EQ(store->GetInt(GameConfiguration::gameEnvironmentKey), 3);
  ASSERT_EQ(Active(), Level_Selection);

  Tile(1).btn_Level->onClick.Invoke();
  SettleFades();
  EXPECT_EQ(store->GetInt(GameConfiguration::gameSelectedLevelKey), 1);
  EXPECT_EQ(Active(), Weapon_Selection);
  // The walk visits five screens, main menu to weapons, and leaves four entries in the history.
  EXPECT_EQ(manager->historyStack.size(), 4u);
}

TEST_F(SelectionTest, TeamDeathmatchSkipsTheLevels) {
  LoadMenu();
  manager->GoToScreen(Mode_Selection);
  SettleFades();
  Go("Area/pnl_Team Deathmatch/btn_TeamDeathmatch", Mode_Selection);
  EXPECT_TRUE(GameConfiguration::isTDMMode());
  EXPECT_EQ(store->GetInt(GameConfiguration::gameModeKey), 1);
  Go("Area/pnl_Environment1/btn_Environment1", Environment_Selection);
  EXPECT_EQ(Active(), Weapon_Selection);
}

TEST_F(SelectionTest, OnlyLevelsStoredAsOneAreOpenOnAFreshStore) {
  // A 2 is neither locked's 0 nor open's 1: level 3 must stay locked, so a check for "not zero"
  // would fail here. Level 1 is open with nothing stored for it by the test.
  store->SetInt(GameConfiguration::LevelKey(3), 2);
  store->SetInt(GameConfiguration::LevelKey(5), 1);
  LoadMenu();
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    const bool open = level == 1 || level == 5;
    EXPECT_EQ(Locked(level), !open);
    EXPECT_EQ(Tile(level).btn_Level->interactable, open);
    EXPECT_EQ(Tile(level).txt_level->text, "Level " + std::to_string(level));
  }
  EXPECT_EQ(world.FindComponent<game::UILevelSelection>(true)->ref_Level.size(), 30u);
}

TEST_F(SelectionTest, AWatchedVideoUnlocksThatTileOnlyAndNoVideoSaysSorry) {
  auto& adverts = InstallAdverts();
  LoadMenu();
  manager->GoToScreen(Level_Selection);
  SettleFades();

  adverts.videoReady = false;
  Tile(4).btn_UnlockLevel->onClick.Invoke();
  ASSERT_TRUE(PopupUp());
  EXPECT_EQ(manager->popup->title->text, "Sorry");
  EXPECT_EQ(manager->popup->button1Text->text, "OK");
  PressPopup(1);
  EXPECT_FALSE(PopupUp());
  EXPECT_TRUE(Locked(4));

  adverts.videoReady = true;
  Tile(4).btn_UnlockLevel->onClick.Invoke();
  EXPECT_FALSE(PopupUp()) << "no confirmation before the video";
  EXPECT_EQ(store->GetInt(GameConfiguration::LevelKey(4)), 1);
  EXPECT_FALSE(Locked(4));
  EXPECT_TRUE(Tile(4).btn_Level->interactable);
  // The tiles below 4 are checked too, as unlocking must not open the levels on the way to it.
  EXPECT_TRUE(Locked(2));
  EXPECT_TRUE(Locked(3));
  EXPECT_EQ(store->GetInt(GameConfiguration::gameSelectedLevelKey), 1) << "the choice stays";
}

}  // namespace
