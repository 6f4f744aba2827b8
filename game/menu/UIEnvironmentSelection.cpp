/*
 * OnEnvironment stores the map first and then leaves through OnNext, which reads the live flag set
 * by ModeSelection, so the mode has to be chosen before this screen is used.
 */
#include "game/menu/UIEnvironmentSelection.h"

#include "game/menu/UIManager.h"
#include "game/state/GameConfiguration.h"

namespace game {

void UIEnvironmentSelection::OnEnvironment(int environment) {
  GameConfiguration::PlayButtonSound();
  GameConfiguration::SetintegerGameValue(GameConfiguration::gameEnvironmentKey, environment);
  OnNext();
}

void UIEnvironmentSelection::OnNext() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->GoToScreen(GameConfiguration::isTDMMode() ? UIScreenType::Weapon_Selection
                                                                   : UIScreenType::Level_Selection);
}

}  // namespace game
