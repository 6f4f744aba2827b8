#include "game/menu/UIDailyBonus.h"

#include <array>
#include <string>

#include "game/state/GameConfiguration.h"
#include "kit/rewards/DailyRewardCalendar.h"

namespace game {
namespace {

using Config = GameConfiguration;

// A weapon's catalogue name is its ownership key.
const std::string kAk47 = "AK-47";
const std::string kSniper = "Sniper";

// Keys by address: the key names are made before any grant is read, whatever the order of
// static initialisation.
const std::array<DailyGrant, kit::DailyRewardCalendar::kTileCount> kGrants = {{
    {&Config::gameGoldKey, 500, false, "You got 500 Game gold!", true},
    {&Config::gameMedicalKit, 1, false, "You got one medical kit!", false},
    {&Config::gameGrenade, 5, false, "You got 5 grenades!", false},
    {&Config::gameCashKey, 5000, false, "You got 5000 Game Cash!", true},
    {&kAk47, 1, true, "You got AK-4 weapon!", false},
    {&Config::gameGoldKey, 2000, false, "You got 2000 Game gold!", true},
    {&kSniper, 1, true, "You got Sniper weapon!", false},
}};

}  // namespace

const DailyGrant& UIDailyBonus::GrantOf(int day) {
  return kGrants.at(static_cast<size_t>(day - 1));
}

// The scene's wiring: the calendar's start check, and each tile's claim event to its day.
void UIDailyBonus::Awake() {
  kit::DailyRewardCalendar* rewards = calendar.Get();
  if (rewards == nullptr) {
    return;
  }
  rewards->OnStartCheck.AddListener(*this, [this] { CheckDailyReward(); });
  void (UIDailyBonus::*const days[])() = {
      &UIDailyBonus::Day1, &UIDailyBonus::Day2, &UIDailyBonus::Day3, &UIDailyBonus::Day4,
      &UIDailyBonus::Day5, &UIDailyBonus::Day6, &UIDailyBonus::Day7};
  for (int i = 0; i < kit::DailyRewardCalendar::kTileCount; ++i) {
    rewards->tiles[i].OnClaim.AddListener(*this, [this, day = days[i]] { (this->*day)(); });
  }
}

void UIDailyBonus::CheckDailyReward() {
  const kit::DailyRewardCalendar* rewards = calendar.Get();
  if (rewards != nullptr && rewards->AnyClaimable() && menu.goToDailyBonus) {
    menu.goToDailyBonus();
  }
}

void UIDailyBonus::OnCollect(int tile) {
  Config::PlayButtonSound();
  if (kit::DailyRewardCalendar* rewards = calendar.Get()) {
    rewards->ClaimTile(tile);
  }
}

void UIDailyBonus::Day1() {
  Grant(1);
}
void UIDailyBonus::Day2() {
  Grant(2);
}
void UIDailyBonus::Day3() {
  Grant(3);
}
void UIDailyBonus::Day4() {
  Grant(4);
}
void UIDailyBonus::Day5() {
  Grant(5);
}
void UIDailyBonus::Day6() {
  Grant(6);
}
void UIDailyBonus::Day7() {
  Grant(7);
}

// The grant plays no sound of its own: the collect button already did.
void UIDailyBonus::Grant(int day) {
  const DailyGrant& grant = GrantOf(day);
  if (grant.setsFlag) {
    Config::SetintegerGameValue(*grant.key, 1);
  } else {
    Config::SetVariableIntegerGameValue(*grant.key, grant.amount);
  }
  if (grant.refreshesBalances && menu.refreshBalances) {
    menu.refreshBalances();
  }
  if (menu.showOneButtonPopup) {
    menu.showOneButtonPopup("Congratulation", grant.text, [this] { OnCloseRewardsClick(); });
  }
}

void UIDailyBonus::OnCloseRewardsClick() {
  Config::PlayButtonSound();
  if (menu.dismissPopup) {
    menu.dismissPopup();
  }
}

}  // namespace game
