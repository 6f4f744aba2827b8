#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace content {

// Prepares a team deathmatch without the menus: team-deathmatch mode, and both teams drawn and
// handed over as the line-up screen would (the player first under the stored player name, as
// many members a side as the line-up has slots). Returns the gameplay scene to load: `scene`
// when given, else the stored environment's.
std::string PrepareQuickMatch(engine::World& world, const std::optional<std::string>& scene);

}  // namespace content
