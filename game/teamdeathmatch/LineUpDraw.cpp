/*
 * Draws random names and flags for the two sides of a match. Names are drawn against a vector of
 * marks that the caller holds and passes in each time, so they stay unique for as long as that one
 * vector is used; flags keep no such record. Compose makes fresh marks for each side and runs the
 * same draws in one go.
 */
#include "game/teamdeathmatch/LineUpDraw.h"

#include <algorithm>
#include <cassert>

namespace game {

std::vector<int> LineUpDraw::FreshMarks(const TeamAttributes& team) {
  return std::vector<int>(team.members.size(), 0);
}

std::string LineUpDraw::UniqueName(const TeamAttributes& team, std::vector<int>& marks,
                                   engine::Random& random) {
  assert(marks.size() == team.members.size() && "marks come from FreshMarks of this team");
  assert(std::count(marks.begin(), marks.end(), 0) > 0 &&
         "a team needs more member names than the line-up has slots for it");
  const int count = static_cast<int>(team.members.size());
  // Draws again until a free name comes up, so the free name asserted above is what ends the loop.
  // With 2 of 8 names free, a draw succeeds one time in four.
  for (;;) {
    const int pick = random.Range(0, count);
    if (marks[pick] == 0) {
      marks[pick] = 1;
      return team.members[pick];
    }
  }
}

std::string LineUpDraw::RandomFlag(const std::vector<std::string>& flags, engine::Random& random) {
  if (flags.empty()) {
    return {};
  }
  return flags[random.Range(0, static_cast<int>(flags.size()))];
}

LineUpDraw::Teams LineUpDraw::Compose(const TeamAttributes& playerTeam,
                                      const std::vector<TeamAttributes>& enemyTeams,
                                      const std::vector<std::string>& flags,
                                      const std::string& playerName, int teamASize, int teamBSize,
                                      engine::Random& random) {
  Teams teams{std::make_shared<std::vector<TDMMemberStats>>(),
              std::make_shared<std::vector<TDMMemberStats>>()};
  std::vector<int> marksA = FreshMarks(playerTeam);
  for (int slot = 0; slot < teamASize; ++slot) {
    TDMMemberStats member;
    member.flag = RandomFlag(flags, random);
    // The player's name takes no mark: a teamASize of 5 uses up four names of playerTeam.
    member.name = slot == 0 ? playerName : UniqueName(playerTeam, marksA, random);
    teams.teamA->push_back(std::move(member));
  }
  // With no team to choose from, team B goes back as an empty list, not a null one.
  if (enemyTeams.empty()) {
    return teams;
  }
  const TeamAttributes& opponents =
      enemyTeams[random.Range(0, static_cast<int>(enemyTeams.size()))];
  std::vector<int> marksB = FreshMarks(opponents);
  for (int slot = 0; slot < teamBSize; ++slot) {
    TDMMemberStats member;
    member.flag = RandomFlag(flags, random);
    member.name = UniqueName(opponents, marksB, random);
    teams.teamB->push_back(std::move(member));
  }
  return teams;
}

}  // namespace game
