#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// The menu's full-screen pages, one of each in the main-menu scene.
enum class UIScreenType : int32_t {
  MainMenu = 0,
  Settings = 1,
  Level_Selection = 2,
  Weapon_Selection = 3,
  Store = 4,
  Loading = 5,
  DailyBonus = 6,
  Environment_Selection = 7,
  Mode_Selection = 8,
  Player_Profile = 9,
  TDMTeams = 10,
};

inline constexpr int kUIScreenTypeCount = 11;

// Every value, in ascending order.
inline constexpr std::array<UIScreenType, kUIScreenTypeCount> kAllUIScreenTypes = {
    UIScreenType::MainMenu,        UIScreenType::Settings,
    UIScreenType::Level_Selection, UIScreenType::Weapon_Selection,
    UIScreenType::Store,           UIScreenType::Loading,
    UIScreenType::DailyBonus,      UIScreenType::Environment_Selection,
    UIScreenType::Mode_Selection,  UIScreenType::Player_Profile,
    UIScreenType::TDMTeams,
};

// The enumerator's own name ("DailyBonus"), for log lines and node names.
std::string_view ScreenTypeName(UIScreenType type);

}  // namespace game
