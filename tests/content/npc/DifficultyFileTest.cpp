/*
 * Checks the difficulty table in two ways: the default file must load and get harder between
 * levels 1 and 30, and faulty JSON must be refused with a message that says where the fault lies.
 * The faulty inputs are either short literals or edited copies of one complete row.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/npc/DifficultyFile.h"

namespace {

// The refusal test edits this text by its opening characters and by the value 0.07, so changing
// either here means changing the edits there.
const char* kRow =
    R"({"level": 1, "inaccuracy": 0.07, "fireRate": 0.18, "burstShots": 2,
        "maximumExtraShots": 1, "lookInterval": 0.45, "firstShotsInaccuracy": 3.0,
        "settleSeconds": 2.5, "movingTargetInaccuracy": 0.012})";

TEST(DifficultyFileTest, TheShippedFileTightensWithTheLevel) {
  auto table = content::LoadDifficultyFile(content::DefaultDifficultyFile());
  ASSERT_TRUE(table.Ok()) << table.Error();
  const game::NpcDifficulty first = table.Value().ForLevel(1);
  const game::NpcDifficulty later = table.Value().ForLevel(30);
  EXPECT_LT(later.inaccuracy, first.inaccuracy);
  EXPECT_LT(later.firstShotsInaccuracy, first.firstShotsInaccuracy);
  EXPECT_LT(later.settleSeconds, first.settleSeconds);
  EXPECT_LT(later.movingTargetInaccuracy, first.movingTargetInaccuracy);
  // Unlike the values above, the look interval may stay the same from one level to the other.
  EXPECT_LE(later.lookInterval, first.lookInterval);
  EXPECT_GT(first.firstShotsInaccuracy, 1.0f) << "first shots are looser than settled ones";
}

struct BadCase {
  const char* json;
  const char* error;  // part of the message
};

TEST(DifficultyFileTest, RefusesABadFileNamingTheRowAndField) {
  const std::string row = kRow;
  // The opening is cut off and put back with the same level, so the second row repeats level 1 and
  // breaks the rule that levels rise from row to row.
  const std::string secondRow =
      R"({"level": 1, )" + row.substr(std::string(R"({"level": 1, )").size());
  const BadCase cases[] = {
      {"[]", "not a JSON object"},
      {R"({"levels": []})", "levels: missing or empty"},
      {R"({"levels": [{"level": 1}]})", "levels[0]: inaccuracy: missing"},
      {R"({"rows": []})", "rows: unknown field"},
  };
  for (const BadCase& test : cases) {
    auto parsed = content::ParseDifficulty(test.json);
    ASSERT_FALSE(parsed.Ok()) << test.json;
    EXPECT_NE(parsed.Error().find(test.error), std::string::npos) << parsed.Error();
  }
  auto repeated = content::ParseDifficulty(R"({"levels": [)" + row + ", " + secondRow + "]}");
  ASSERT_FALSE(repeated.Ok());
  EXPECT_NE(repeated.Error().find("levels[1]: level: not above the row before"), std::string::npos)
      << repeated.Error();
  std::string negative = row;
  // Swaps the four characters of the inaccuracy for a negative number and leaves the rest of the
  // row valid, so only the range check can refuse it.
  negative.replace(negative.find("0.07"), 4, "-0.1");
  auto refused = content::ParseDifficulty(R"({"levels": [)" + negative + "]}");
  ASSERT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("levels[0]: inaccuracy: below"), std::string::npos)
      << refused.Error();
}

}  // namespace
