#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The career's levels as a grid of tiles, the locked ones covered, each with a button that
// unlocks it by a rewarded video.
void BuildLevelSelectionScreen(const MenuScreenContext& context);

}  // namespace content
