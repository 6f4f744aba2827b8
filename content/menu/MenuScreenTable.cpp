/*
 * Maps the menu's screen types to their titles and builders, and supplies the frame the builders
 * share. A builder calls ScreenFrame first and puts its own content in the area it returns. The
 * table's length is fixed by kUIScreenTypeCount: one row too many does not compile, but a missing
 * row compiles and leaves an entry with a null builder, so a new screen type needs its row here.
 */
#include "content/menu/MenuScreenTable.h"

#include <array>

#include "content/menu/ComingSoonScreen.h"
#include "content/menu/CurrencyStoreScreen.h"
#include "content/menu/DailyBonusScreen.h"
#include "content/menu/EnvironmentSelectionScreen.h"
#include "content/menu/LevelSelectionScreen.h"
#include "content/menu/LoadingScreen.h"
#include "content/menu/MainMenuScreen.h"
#include "content/menu/ModeSelectionScreen.h"
#include "content/menu/ProfileScreen.h"
#include "content/menu/SettingsScreen.h"
#include "content/menu/TDMTeamsScreen.h"
#include "content/menu/WeaponStoreScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

using enum game::UIScreenType;

// The one list of the menu's screens. A screen's content comes from its builder; a screen
// whose content is not built yet says so behind its title and back button.
constexpr std::array<MenuScreenRow, game::kUIScreenTypeCount> kMenuScreens = {{
    {MainMenu, "Main Menu", BuildMainMenuScreen},
    {Settings, "Settings", BuildSettingsScreen},
    {Level_Selection, "Select Level", BuildLevelSelectionScreen},
    {Weapon_Selection, "Weapon Store", BuildWeaponStoreScreen},
    {Store, "Store", BuildCurrencyStoreScreen},
    {Loading, "Loading", BuildLoadingScreen},
    {DailyBonus, "Daily Bonus", BuildDailyBonusScreen},
    {Environment_Selection, "Select Map", BuildEnvironmentSelectionScreen},
    {Mode_Selection, "Select Mode", BuildModeSelectionScreen},
    {Player_Profile, "Profile", BuildProfileScreen},
    {TDMTeams, "Teams", BuildTDMTeamsScreen},
}};

}  // namespace

std::span<const MenuScreenRow> MenuScreenRows() {
  // The table is a constant with static storage, so the span stays valid for the whole run.
  return kMenuScreens;
}

engine::RectTransform& ScreenFrame(const MenuScreenContext& context) {
  Widgets& ui = context.ui;
  // The back button fits inside the band, 16 + 72 = 88 of its 96 units, and ends at 32 + 72 = 104
  // across, short of the title's inset of 140.
  const float band = 96.0f;
  ui.Label(context.screen, "txt_Title", std::string(context.title),
           Place::Top(band, {140, 140, 0, 0}), TextRole::Title, engine::Alignment::MiddleCenter)
      .fontSize = 44.0f;
  const IconButtonParts back =
      ui.IconButton(context.screen, "btn_Back", "back", Place::TopLeft({32, -16}, {72, 72}));
  context.uiScreen.backButton = &back.button;
  // Starts 8 units below the band, at 104, so content does not touch the title.
  auto& area = ui.Panel(context.screen, "Area", Place::Fill({40, 40, band + 8, 40}));
  return area;
}

}  // namespace content
