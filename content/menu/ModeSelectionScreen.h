#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// Two cards: career missions and team deathmatch.
void BuildModeSelectionScreen(const MenuScreenContext& context);

}  // namespace content
