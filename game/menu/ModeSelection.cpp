/*
 * Records the mode both as a live flag, which the map screen branches on, and as a stored integer,
 * before changing screen.
 */
#include "game/menu/ModeSelection.h"

#include "game/menu/UIManager.h"
#include "game/state/GameConfiguration.h"

namespace game {

void ModeSelection::OnModeSelection(int mode) {
  GameConfiguration::isTDMMode() = mode == kTeamDeathmatchMode;
  GameConfiguration::SetintegerGameValue(GameConfiguration::gameModeKey, mode);
  UIManager::Instance()->GoToScreen(UIScreenType::Environment_Selection);
  GameConfiguration::PlayButtonSound();
}

}  // namespace game
