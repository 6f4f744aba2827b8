/*
 * Plays the menu's daily bonus screen as a user would, pressing its buttons and checking the
 * stored balances, the popup and the labels. The calendar reads its date from the fixture, so a
 * test changes the day by assigning it and then refreshing the tiles. Claims build up in one store
 * through a test, so later expectations rest on earlier presses.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "content/menu/MenuSceneFixture.h"
#include "engine/ui/Text.h"
#include "game/menu/UIPopup.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace {

using game::GameConfiguration;
using kit::DailyRewardCalendar;
using menu_scene_test::MenuSceneTest;
using enum game::UIScreenType;

class DailyBonusSceneTest : public MenuSceneTest {
 protected:
  // The menu, with the calendar's clock on a date the test sets.
  void LoadMenuOn(std::chrono::local_days date) {
    // Claims are cleared before the menu loads, but the clock can be replaced only afterwards,
    // since the calendar is found in the loaded scene.
    NothingClaimedYet();
    today = date;
    LoadMenu();
    calendar = world.FindComponent<DailyRewardCalendar>(true);
    ASSERT_NE(calendar, nullptr);
    // Captures the fixture, not the date, so a later change to today moves the clock without
    // setting it again.
    calendar->clock = [this] { return today; };
    calendar->RefreshTiles();
  }

  // The path starts at the screen's node and must end on the very node that holds the Text.
  std::string Label(game::UIScreenType screen, const std::string& path) {
    return manager->screenRefs.at(screen)
        ->node()
        .FindChild(path)
        ->GetComponent<engine::Text>()
        ->text;
  }

  void CloseThePopup() {
    manager->popup->button1->onClick.Invoke();
    StepFrames(60);
  }

  std::chrono::local_days today{std::chrono::year{2026} / 12 / 1};
  DailyRewardCalendar* calendar = nullptr;
};

TEST_F(DailyBonusSceneTest, OpensByItselfThreeSecondsAfterTheMenuLoadsOnlyWithADayWaiting) {
  for (bool claimedToday : {false, true}) {
    SCOPED_TRACE(claimedToday ? "claimed today" : "a day waiting");
    if (claimedToday) {
      ClaimedToday();
    } else {
      NothingClaimedYet();
    }
    LoadMenu();
    // At 60 frames a second this stops at 2.83 s, just short of the opening; the next 60 frames
    // reach 3.83 s, past it.
    StepFrames(170);
    EXPECT_EQ(Active(), MainMenu) << "must not open before 3 s";
    StepFrames(60);
    SettleFades();
    EXPECT_EQ(Active(), claimedToday ? MainMenu : DailyBonus);
  }
}

TEST_F(DailyBonusSceneTest, EachDaysTileGrantsItsRewardShowsItsPopupAndRefreshesTheBalances) {
  struct Case {
    const char* key;
    int after;
    const char* text;
  };
  // The numbers are balances after the claim, not amounts granted: gold goes from 50 to 550 on day
  // 1, and day 6 adds 2000 to that for 2550.
  const Case days[] = {
      {"gameCoin", 550, "You got 500 Game gold!"}, {"medicalKit", 3, "You got one medical kit!"},
      {"grenadeCount", 10, "You got 5 grenades!"}, {"gameCash", 6500, "You got 5000 Game Cash!"},
      {"AK-47", 1, "You got AK-4 weapon!"},        {"gameCoin", 2550, "You got 2000 Game gold!"},
      {"Sniper", 1, "You got Sniper weapon!"},
  };
  LoadMenuOn(today);
  manager->GoToScreen(DailyBonus);
  SettleFades();
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    // Each pass moves the clock on by one day, so the claims form an unbroken run of seven.
    today = std::chrono::local_days{std::chrono::year{2026} / 12 / day};
    calendar->RefreshTiles();
    const std::string tile = "Area/Week/Day" + std::to_string(day) + "/Cell/btn_Collect";
    EXPECT_EQ(Label(DailyBonus, "Area/Week/Day" + std::to_string(day) + "/txt_Status"), "Today");
    Press(DailyBonus, tile);
    const Case& test = days[day - 1];
    EXPECT_EQ(store->GetInt(test.key), test.after);
    EXPECT_EQ(manager->popup->title->text, "Congratulation");
    EXPECT_EQ(manager->popup->description->text, test.text);
    EXPECT_EQ(Label(DailyBonus, "Area/Week/Day" + std::to_string(day) + "/txt_Status"), "Claimed");
    EXPECT_EQ(Label(MainMenu, "Balances/txt_Cash/Value"),
              std::to_string(store->GetInt(GameConfiguration::gameCashKey)));
    EXPECT_EQ(Label(MainMenu, "Balances/txt_Coin/Value"),
              std::to_string(store->GetInt(GameConfiguration::gameGoldKey)));
    CloseThePopup();
    EXPECT_EQ(Active(), DailyBonus) << "the screen stays open";

    Press(DailyBonus, tile);  // the same day again: only the click
    EXPECT_EQ(store->GetInt(test.key), test.after);
  }
}

TEST_F(DailyBonusSceneTest, AClockSetBackOpensNothingAndSetForwardOnlyTheNextDay) {
  LoadMenuOn(today);
  Press(DailyBonus, "Area/btn_CollectToday");
  CloseThePopup();
  EXPECT_EQ(store->GetInt("gameCoin"), 550);

  today -= std::chrono::days{30};
  calendar->RefreshTiles();
  EXPECT_FALSE(calendar->AnyClaimable());
  EXPECT_EQ(Label(DailyBonus, "Area/btn_CollectToday/Face/Label"), "Come back tomorrow");
  Press(DailyBonus, "Area/Week/Day1/Cell/btn_Collect");
  EXPECT_EQ(store->GetInt("gameCoin"), 550);

  // Lands 370 days after the first claim, yet the gap skips no reward: day 2 is the one on offer.
  today += std::chrono::days{400};
  calendar->RefreshTiles();
  Press(DailyBonus, "Area/btn_CollectToday");
  CloseThePopup();
  Press(DailyBonus, "Area/btn_CollectToday");
  // The kits went from 2 to 3; a day 3 claim would have raised the grenades from 5 to 10.
  EXPECT_EQ(store->GetInt("medicalKit"), 3) << "day 2 once";
  EXPECT_EQ(store->GetInt("grenadeCount"), 5) << "no day 3 on the same date";
}

}  // namespace
