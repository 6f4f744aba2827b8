#pragma once

#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/state/TDMMemberStats.h"
#include "game/teamdeathmatch/TeamAttributes.h"

namespace game {

// The draws of one line-up: names unique within a side (a mark per name, 0 free, 1 used) and
// flags with repetition. The line-up screen draws member by member as they join; a match
// started straight away (--autoplay --tdm) draws whole teams at once the same way.
class LineUpDraw {
 public:
  // Every name of `team` free again.
  static std::vector<int> FreshMarks(const TeamAttributes& team);
  // A random free name of `team`, marked used. The team must have a free name left (the
  // line-up's slots are fewer than its names).
  static std::string UniqueName(const TeamAttributes& team, std::vector<int>& marks,
                                engine::Random& random);
  static std::string RandomFlag(const std::vector<std::string>& flags, engine::Random& random);

  // Both sides at once: the player first under `playerName`, then `teamASize - 1` mates of
  // `playerTeam`, and `teamBSize` members of a random team of `enemyTeams`.
  struct Teams {
    TDMTeamList teamA;
    TDMTeamList teamB;
  };
  static Teams Compose(const TeamAttributes& playerTeam,
                       const std::vector<TeamAttributes>& enemyTeams,
                       const std::vector<std::string>& flags, const std::string& playerName,
                       int teamASize, int teamBSize, engine::Random& random);
};

}  // namespace game
