/*
 * Looks up a page's name in a table whose order must follow the enumerators' values.
 */
#include "game/menu/UIScreenType.h"

namespace game {

std::string_view ScreenTypeName(UIScreenType type) {
  static constexpr std::array<std::string_view, kUIScreenTypeCount> kNames = {
      "MainMenu",       "Settings",       "Level_Selection", "Weapon_Selection",
      "Store",          "Loading",        "DailyBonus",      "Environment_Selection",
      "Mode_Selection", "Player_Profile", "TDMTeams",
  };
  const auto index = static_cast<size_t>(type);
  // A cast from -1 gives a huge index, so this one test rejects negative values too.
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace game
