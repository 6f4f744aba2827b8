#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// A screen whose content is not in the game yet: its title, a line that says it is coming,
// and the back button.
void BuildComingSoonScreen(const MenuScreenContext& context);

}  // namespace content
