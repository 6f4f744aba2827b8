#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The player's name and icon, saved together, and the career totals.
void BuildProfileScreen(const MenuScreenContext& context);

}  // namespace content
