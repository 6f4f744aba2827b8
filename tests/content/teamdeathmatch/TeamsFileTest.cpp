/*
 * Tests the team file that a match draws its line-up, flags and length from. One test reads the
 * game's own data and checks it against the slots to fill and the flag atlas; the other feeds the
 * parser small JSON texts, each but the first with a single fault.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "content/teamdeathmatch/TeamsFile.h"
#include "content/ui/IconSet.h"

namespace {

// The game's own file: its draws can always finish and its flags are pictures the atlas has.
TEST(TeamsFileTest, TheGamesTeamsCanFillTheLineUpWithFlagsOfTheAtlas) {
  const content::TeamsData& teams = content::TheTeams();
  ASSERT_FALSE(teams.enemyTeams.empty());
  // Team A needs one name fewer than it has slots, while an enemy team needs a name for each of
  // its slots.
  EXPECT_GE(static_cast<int>(teams.playerTeam.members.size()), teams.teamASlots - 1);
  for (const game::TeamAttributes& team : teams.enemyTeams) {
    EXPECT_GE(static_cast<int>(team.members.size()), teams.teamBSlots) << team.name;
  }
  const auto& atlas = content::IconSet::Shared().flagNames();
  for (const std::string& flag : teams.flags) {
    EXPECT_NE(std::find(atlas.begin(), atlas.end(), flag), atlas.end()) << flag;
  }
  ASSERT_FALSE(teams.matchSeconds.empty());
}

TEST(TeamsFileTest, RefusesAFileWhoseLineUpCouldNotBeDrawn) {
  // The pieces join into one object: enemies and player end in a comma and rest does not, so rest
  // goes last and an extra field after it brings its own comma.
  const std::string enemies =
      R"("enemyTeams": [{"name": "B", "members": ["a", "b", "c", "d", "e"]}],)";
  const std::string rest = R"("flags": ["flag_peru"], "matchSeconds": [300])";
  const std::string player = R"("playerTeam": {"name": "A", "members": ["p", "q", "r", "s"]},)";
  const struct {
    std::string text;
    // Part of the expected error, or null for a text that must parse.
    const char* problem;
  } cases[] = {
      {"{" + player + enemies + rest + "}", nullptr},
      {"{" + player + enemies + rest + R"(, "lineUp": {"teamA": 4}})", "lineUp.teamA"},
      {"{" + player + enemies + rest + R"(, "lineUp": {"teamB": 6}})", "enemyTeams[0].members"},
      {R"({"playerTeam": {"name": "A", "members": ["p", "q", "r"]},)" + enemies + rest + "}",
       "playerTeam.members"},
      {R"({"playerTeam": {"name": "A", "members": ["p", "p", "r", "s"]},)" + enemies + rest + "}",
       "\"p\" given twice"},
      {"{" + player + R"("enemyTeams": [],)" + rest + "}", "enemyTeams"},
      {"{" + player + enemies + R"("flags": [], "matchSeconds": [300]})", "flags"},
      {"{" + player + enemies + R"("flags": ["flag_peru"], "matchSeconds": [0]})", "matchSeconds"},
      {"{" + player + enemies + rest + R"(, "colour": 1})", "colour: unknown field"},
      {"[1, 2]", "expected"},
  };
  for (const auto& [text, problem] : cases) {
    const auto teams = content::ParseTeams(text);
    if (problem == nullptr) {
      EXPECT_TRUE(teams.Ok()) << teams.Error();
      continue;
    }
    ASSERT_FALSE(teams.Ok()) << text;
    // Only a part of the message has to match, so the wording around the field's name may change
    // freely.
    EXPECT_NE(teams.Error().find(problem), std::string::npos) << teams.Error();
  }
}

}  // namespace
