#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The week's calendar of seven rewards: each tile's day, reward and amount, whether it was
// taken, is waiting or is still to come, and the collect button.
void BuildDailyBonusScreen(const MenuScreenContext& context);

}  // namespace content
