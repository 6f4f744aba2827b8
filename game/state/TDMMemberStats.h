#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

// One member of a team for one match. A member's position in its team's list
// is its id in the match; the player is id 0 of the player's team.
struct TDMMemberStats {
  std::string name;
  std::string flag;  // name of the country-flag sprite in the icon atlas
  int kills = 0;
  int deaths = 0;

  bool operator==(const TDMMemberStats&) const = default;
};

// A team line-up, shared between the line-up screen, the match and the results.
using TDMTeamList = std::shared_ptr<std::vector<TDMMemberStats>>;

}  // namespace game
