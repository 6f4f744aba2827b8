#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Sprite.h"
#include "game/state/TDMMemberStats.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The result screen of a team deathmatch: the banner of the match status (lost, won, draw),
// one row per member of each team in member-id order, and the win's prize in cash.
class TDMCompleteScreen : public engine::Component {
 public:
  static constexpr int kWinPrize = 2500;  // cash

  // Match statuses, as GameController::GetMatchStatus gives them: indices of matchResults.
  static constexpr int kLost = 0;
  static constexpr int kWon = 1;
  static constexpr int kDraw = 2;

  engine::Prefab item_MemberStats;  // its root carries a UITDMMemberStats
  engine::Handle<engine::Node> pnlStatsTeamA;
  engine::Handle<engine::Node> pnlStatsTeamB;
  engine::Handle<engine::Image> img_MatchResult;
  std::vector<engine::Sprite> matchResults;  // by status: lost, won, draw
  engine::Handle<engine::Node> pnl_Screen;
  // Optional: the status in words (by status, like matchResults), the final score, and what a
  // win pays, shown only then.
  engine::Handle<engine::Text> txt_MatchResult;
  std::vector<std::string> matchResultTexts;
  engine::Handle<engine::Node> obj_Prize;
  TDMTeamList stats_TeamA = std::make_shared<std::vector<TDMMemberStats>>();
  TDMTeamList stats_TeamB = std::make_shared<std::vector<TDMMemberStats>>();

  void InitScreen(TDMTeamList a, TDMTeamList b, int i);
  void PopulateStatsData();

 private:
  void AddRows(const TDMTeamList& team, engine::Node* parent, bool playersTeam);
};

}  // namespace game
