#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/teamdeathmatch/TeamAttributes.h"

namespace content {

// What a team deathmatch is made of: the player's team and the opposing teams to draw from,
// the flags members may carry (names in the icon atlas), the line-up's slots on each side, the
// countdown before the start (seconds) and the match lengths (seconds; the first is played).
struct TeamsData {
  game::TeamAttributes playerTeam;
  std::vector<game::TeamAttributes> enemyTeams;
  std::vector<std::string> flags;
  int teamASlots = 5;
  int teamBSlots = 5;
  int countdown = 5;
  std::vector<float> matchSeconds;
};

// Reads the teams data file. The line-up can always finish its draws: the player's team has at
// least teamA - 1 names, every opposing team at least teamB, none twice within a team, and
// teamA is at least 5 (the countdown starts at the fifth member). Unknown fields are refused;
// messages name the field.
engine::Result<TeamsData> ParseTeams(std::string_view jsonText);
engine::Result<TeamsData> LoadTeamsFile(const std::filesystem::path& file);

// content/data/teams.json, read once; the defaults with no teams when it cannot be read
// (logged).
const TeamsData& TheTeams();

}  // namespace content
