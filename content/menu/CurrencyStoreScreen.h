#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The currency store (Store): two free gifts, 500 gold and 500 cash, each for a rewarded video
// watched to its end.
void BuildCurrencyStoreScreen(const MenuScreenContext& context);

}  // namespace content
