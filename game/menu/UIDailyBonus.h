#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kit {
class DailyRewardCalendar;
}

namespace game {

// What the daily bonus needs from the menus around it: going to its screen, the one-button
// popup, and the main menu's balance labels.
struct DailyBonusMenu {
  std::function<void()> goToDailyBonus;
  std::function<void(const std::string& title, const std::string& text, std::function<void()> onOk)>
      showOneButtonPopup;
  std::function<void()> dismissPopup;
  std::function<void()> refreshBalances;  // the main menu's InitCashAndCoins
};

// One day's reward: an amount added to a stored integer, or a weapon's ownership flag set.
struct DailyGrant {
  const std::string* key;
  int amount;
  bool setsFlag;  // the key is set to 1 rather than added to
  const char* text;
  bool refreshesBalances;
};

// The game's side of the daily-reward calendar: the screen opens by itself when a reward is
// waiting 3 s (game time) after the calendar starts, and each of the seven tiles grants its
// day's reward with a popup that confirms it.
class UIDailyBonus : public engine::Component {
 public:
  engine::Handle<kit::DailyRewardCalendar> calendar;
  DailyBonusMenu menu;

  static const DailyGrant& GrantOf(int day);  // day 1 to 7

  void CheckDailyReward();
  // A tile's collect button (tile 0 to 6): the button sound, then the claim when the tile is
  // claimable, whose claim event grants the day.
  void OnCollect(int tile);
  void Day1();
  void Day2();
  void Day3();
  void Day4();
  void Day5();
  void Day6();
  void Day7();
  void OnCloseRewardsClick();

 protected:
  void Awake() override;

 private:
  void Grant(int day);
};

}  // namespace game
