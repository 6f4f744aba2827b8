#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The screen shown while the chosen level loads: its title, a tip and the progress bar of the
// load (UILoading).
void BuildLoadingScreen(const MenuScreenContext& context);

}  // namespace content
