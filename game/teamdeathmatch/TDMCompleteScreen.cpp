/*
 * Shows how a match ended and books the prize for a win. InitScreen takes over the two lists, sets
 * the banner, words and prize for the status, then has PopulateStatsData build a row per member
 * through AddRows and show the screen. Rows are only added here, so a second call on the same
 * panels would list the teams again.
 */
#include "game/teamdeathmatch/TDMCompleteScreen.h"

#include "engine/core/Prefab.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/UITDMMemberStats.h"

namespace game {

void TDMCompleteScreen::InitScreen(TDMTeamList a, TDMTeamList b, int i) {
  // 1, 2.
  stats_TeamA = a ? std::move(a) : std::make_shared<std::vector<TDMMemberStats>>();
  // A null list becomes an empty one, because AddRows reads through the pointer without a check.
  stats_TeamB = b ? std::move(b) : std::make_shared<std::vector<TDMMemberStats>>();
  if (engine::Image* banner = img_MatchResult.Get();
      banner != nullptr && i >= 0 && i < static_cast<int>(matchResults.size())) {
    // A status outside the table never gets here, so the banner keeps the sprite it had.
    banner->sprite = matchResults[i];
  }
  if (engine::Text* words = txt_MatchResult.Get();
      words != nullptr && i >= 0 && i < static_cast<int>(matchResultTexts.size())) {
    words->text = matchResultTexts[i];
  }
  if (engine::Node* prize = obj_Prize.Get()) {
    prize->SetActive(i == kWon);
  }
  // 3, 4.
  PopulateStatsData();
  if (i == kWon) {
    GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameCashKey, kWinPrize);
  }
}

void TDMCompleteScreen::PopulateStatsData() {
  AddRows(stats_TeamA, pnlStatsTeamA.Get(), true);
  AddRows(stats_TeamB, pnlStatsTeamB.Get(), false);
  if (engine::Node* screen = pnl_Screen.Get()) {
    screen->SetActive(true);
  }
}

// The player is member 0 of the player's team: its row is marked.
void TDMCompleteScreen::AddRows(const TDMTeamList& team, engine::Node* parent, bool playersTeam) {
  if (parent == nullptr || item_MemberStats.IsEmpty()) {
    return;
  }
  for (size_t id = 0; id < team->size(); ++id) {
    engine::Node& copy = engine::Instantiate(item_MemberStats, parent->transform().position(),
                                             engine::kQuaternionIdentity, parent);
    copy.SetParent(parent, false);
    // A prefab without a UITDMMemberStats still leaves its copy under the parent, just not filled
    // in.
    if (auto* row = copy.GetComponent<UITDMMemberStats>()) {
      row->Init((*team)[id]);
      if (playersTeam && id == 0) {
        row->MarkAsPlayer();
      }
    }
  }
}

}  // namespace game
