#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// Until the weapon store is in: the screen between the level and the match, whose Next goes to
// the loading screen in a career mission (and starts the load) or to the team line-up.
void BuildWeaponSelectionScreen(const MenuScreenContext& context);

}  // namespace content
