#include <chrono>
#include <string>
#include <vector>

#include "game/menu/ScreenFixture.h"
#include "game/menu/UIDailyBonus.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace {

using game::UIDailyBonus;
using kit::DailyRewardCalendar;

class UIDailyBonusTest : public menu_test::ScreenTest {
 protected:
  void Build() {
    {
      engine::World::BuildScope scope(world);
      engine::Node& node = world.CreateNode("DailyBonus");
      calendar = &node.AddComponent<DailyRewardCalendar>();
      calendar->clock = [this] { return today; };
      bonus = &node.AddComponent<UIDailyBonus>();
      bonus->calendar = *calendar;
      bonus->menu.goToDailyBonus = [this] { ++opened; };
      bonus->menu.showOneButtonPopup = [this](const std::string& title, const std::string& text,
                                              std::function<void()> onOk) {
        popups.push_back(title + ": " + text);
        ok = std::move(onOk);
      };
      bonus->menu.dismissPopup = [this] { ++dismissed; };
      bonus->menu.refreshBalances = [this] { ++refreshed; };
    }
    StepFrames(1);
  }

  // Claims days 1 to `day` on consecutive dates.
  void ClaimThrough(int day) {
    for (int d = 1; d <= day; ++d) {
      today = std::chrono::local_days{std::chrono::year{2026} / 12 / d};
      bonus->OnCollect(d - 1);
    }
  }

  std::chrono::local_days today{std::chrono::year{2026} / 12 / 1};
  DailyRewardCalendar* calendar = nullptr;
  UIDailyBonus* bonus = nullptr;
  int opened = 0;
  int dismissed = 0;
  int refreshed = 0;
  std::vector<std::string> popups;
  std::function<void()> ok;
};

TEST_F(UIDailyBonusTest, EachDayGrantsItsRewardWithItsPopup) {
  struct Case {
    const char* key;
    int before;
    int after;
    const char* text;
    bool refreshes;
  };
  const Case days[] = {
      {"gameCoin", 50, 550, "You got 500 Game gold!", true},
      {"medicalKit", 2, 3, "You got one medical kit!", false},
      {"grenadeCount", 5, 10, "You got 5 grenades!", false},
      {"gameCash", 1500, 6500, "You got 5000 Game Cash!", true},
      {"AK-47", 1, 1, "You got AK-4 weapon!", false},  // owned already: stays owned
      {"gameCoin", 550, 2550, "You got 2000 Game gold!", true},
      {"Sniper", 0, 1, "You got Sniper weapon!", false},
  };
  store->SetInt("AK-47", 1);
  Build();
  for (int day = 1; day <= 7; ++day) {
    const Case& test = days[day - 1];
    SCOPED_TRACE("day " + std::to_string(day));
    EXPECT_EQ(store->GetInt(test.key), test.before);
    const int refreshedBefore = refreshed;
    popups.clear();
    ClaimThrough(day);  // the earlier days are claimed already: only today's is new
    EXPECT_EQ(store->GetInt(test.key), test.after);
    EXPECT_EQ(popups, std::vector<std::string>{std::string("Congratulation: ") + test.text});
    EXPECT_EQ(refreshed - refreshedBefore, test.refreshes ? 1 : 0);
  }
}

TEST_F(UIDailyBonusTest, CollectingATileThatIsNotClaimableOnlyClicks) {
  Build();
  audio->Clear();
  bonus->OnCollect(3);
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(store->GetInt("gameCash"), 1500);
  EXPECT_FALSE(calendar->tiles[0].claimed);
}

TEST_F(UIDailyBonusTest, TheGrantPlaysNoSoundAndOkClosesThePopupWithAClick) {
  Build();
  audio->Clear();
  bonus->OnCollect(0);
  EXPECT_EQ(Clicks(), 1u) << "the collect button's click only";
  ASSERT_TRUE(ok);
  ok();
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(Clicks(), 2u);
}

TEST_F(UIDailyBonusTest, OpensItsScreenThreeSecondsAfterStartOnlyWithARewardWaiting) {
  for (bool claimedToday : {false, true}) {
    SCOPED_TRACE(claimedToday ? "claimed today" : "a reward waiting");
    if (claimedToday) {
      bonus->OnCollect(0);
      world.Destroy(bonus->node());
      StepFrames(1);
    }
    opened = 0;
    Build();
    StepFrames(170);
    EXPECT_EQ(opened, 0) << "must not open before 3 s";
    StepFrames(20);
    EXPECT_EQ(opened, claimedToday ? 0 : 1);
  }
}

}  // namespace
