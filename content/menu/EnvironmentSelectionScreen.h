#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// One card per environment of the career file, each with a plan of its map.
void BuildEnvironmentSelectionScreen(const MenuScreenContext& context);

}  // namespace content
