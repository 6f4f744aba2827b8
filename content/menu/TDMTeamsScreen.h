#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The team line-up: the player's team on the left in its blue, the opponents on the right in
// red, a slot per member (flag and name) that appears as the member joins, "VS" between them,
// and under them the countdown and the start button, both hidden until the player's team has
// five members. The teams, names, flags and countdown come from the teams data file.
void BuildTDMTeamsScreen(const MenuScreenContext& context);

}  // namespace content
