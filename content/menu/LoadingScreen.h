#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The screen shown while the chosen level loads: its title, a tip and the progress bar of the
// load (UILoading).
void BuildLoadingScreen(const MenuScreenContext& context);

// Switches the menu to the loading screen and starts the load of the chosen gameplay scene.
void GoToLoadingAndLoad();

}  // namespace content
