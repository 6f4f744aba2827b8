#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The first screen of the menu: the game's name, the balances, Play, and the way to every
// other part of the menu.
void BuildMainMenuScreen(const MenuScreenContext& context);

}  // namespace content
