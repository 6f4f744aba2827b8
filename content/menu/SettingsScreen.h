#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// Sound, music, look sensitivity, graphics quality, left-handed controls and aim assist.
void BuildSettingsScreen(const MenuScreenContext& context);

}  // namespace content
