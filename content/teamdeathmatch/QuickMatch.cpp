/*
 * Writes the chosen mode and both drawn teams into the global GameConfiguration, then answers with
 * the scene to load, so the call must come before that scene starts.
 */
#include "content/teamdeathmatch/QuickMatch.h"

#include <algorithm>

#include "content/mission/CareerFile.h"
#include "content/teamdeathmatch/TeamsFile.h"
#include "engine/core/World.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/LineUpDraw.h"

namespace content {

std::string PrepareQuickMatch(engine::World& world, const std::optional<std::string>& scene) {
  using game::GameConfiguration;
  const TeamsData& teams = TheTeams();
  GameConfiguration::isTDMMode() = true;
  const game::LineUpDraw::Teams drawn = game::LineUpDraw::Compose(
      teams.playerTeam, teams.enemyTeams, teams.flags,
      GameConfiguration::GetStringGameKeyValue(GameConfiguration::gamePlayerNameKey),
      teams.teamASlots, teams.teamBSlots, world.random());
  GameConfiguration::teamAData() = drawn.teamA;
  GameConfiguration::teamBData() = drawn.teamB;
  if (scene) {
    return *scene;
  }
  const auto& environments = TheCareer().environments;
  if (environments.empty()) {
    return "Gameplay 1";
  }
  const int stored =
      GameConfiguration::GetGameIntegerGameValue(GameConfiguration::gameEnvironmentKey);
  // The stored number counts from 1: with three environments, 0 becomes 1 and gives the first, 7
  // becomes 3 and gives the last. std::clamp needs a non-empty range, hence the empty check above.
  const int index = std::clamp(stored, 1, static_cast<int>(environments.size()));
  return environments[index - 1].scene;
}

}  // namespace content
