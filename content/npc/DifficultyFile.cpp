/*
 * Turns the difficulty JSON into a game::DifficultyTable and hands it to a world. ParseDifficulty
 * checks the document as a whole, then reads the rows one by one; the helpers report trouble as a
 * string, empty when all is well, and the first one found becomes the Failure of the Result.
 * Nothing is kept from a text that fails part way. ProvideDifficulty is the end a world uses: it
 * loads the default file and registers the table as a service, unless one is there already.
 */
#include "content/npc/DifficultyFile.h"

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/DataFileReader.h"
#include "content/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content {
namespace {

using nlohmann::json;
using Table = engine::Result<game::DifficultyTable>;

// Reads a field of a row into `value` (a whole number for an int), or says what is wrong.
template <typename T>
std::string ReadField(const json& row, const char* field, T minimum, T& value) {
  if (!row.contains(field)) {
    return std::string(field) + ": missing";
  }
  const json& entry = row.at(field);
  // A whole-number field refuses 2.0, which the parser holds as a float, while a float field takes
  // a plain 2.
  if (std::is_integral_v<T> ? !entry.is_number_integer() : !entry.is_number()) {
    return std::string(field) + (std::is_integral_v<T> ? ": not a whole number" : ": not a number");
  }
  value = entry.get<T>();
  // Written as a negation so that a NaN would be refused too. `value` already holds the bad number
  // by now, so a caller must drop it on an error.
  if (!(value >= minimum)) {
    return std::string(field) + ": below " + std::to_string(minimum);
  }
  return {};
}

std::string ReadRow(const json& row, game::DifficultyTable::Row& read) {
  if (!row.is_object()) {
    return "is not an object";
  }
  static const std::set<std::string> kKnown = {"level",
                                               "inaccuracy",
                                               "fireRate",
                                               "burstShots",
                                               "maximumExtraShots",
                                               "lookInterval",
                                               "firstShotsInaccuracy",
                                               "settleSeconds",
                                               "movingTargetInaccuracy"};
  if (std::string problem = UnknownField(row, kKnown); !problem.empty()) {
    return problem;
  }
  // Makes an "at least" test mean "above zero": a 0 is refused with the message "below 0.000001".
  constexpr float kTiny = 1e-6f;
  game::NpcDifficulty& values = read.values;
  // The braced list runs all nine reads, in order, before the loop looks at the first result; of
  // several bad fields the one listed first is reported.
  for (const std::string& error :
       {ReadField(row, "level", 1, read.level),
        ReadField(row, "inaccuracy", kTiny, values.inaccuracy),
        ReadField(row, "fireRate", kTiny, values.fireRate),
        ReadField(row, "burstShots", 1, values.burstShots),
        ReadField(row, "maximumExtraShots", 0, values.maximumExtraShots),
        ReadField(row, "lookInterval", kTiny, values.lookInterval),
        ReadField(row, "firstShotsInaccuracy", kTiny, values.firstShotsInaccuracy),
        ReadField(row, "settleSeconds", 0.0f, values.settleSeconds),
        ReadField(row, "movingTargetInaccuracy", 0.0f, values.movingTargetInaccuracy)}) {
    if (!error.empty()) {
      return error;
    }
  }
  return {};
}

}  // namespace

Table ParseDifficulty(std::string_view jsonText) {
  // The false turns exceptions off: broken text comes back as a discarded value, tested next.
  const json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return Table::Failure("not a JSON object");
  }
  if (std::string problem = UnknownField(document, {"levels", "teamDeathmatchLevel"});
      !problem.empty()) {
    return Table::Failure(problem);
  }
  int teamDeathmatchLevel = 10;
  if (document.contains("teamDeathmatchLevel")) {
    if (const std::string error =
            ReadField(document, "teamDeathmatchLevel", 1, teamDeathmatchLevel);
        !error.empty()) {
      return Table::Failure(error);
    }
  }
  if (!document.contains("levels") || !document.at("levels").is_array() ||
      document.at("levels").empty()) {
    return Table::Failure("levels: missing or empty");
  }
  std::vector<game::DifficultyTable::Row> rows;
  for (const json& row : document.at("levels")) {
    game::DifficultyTable::Row read;
    if (const std::string error = ReadRow(row, read); !error.empty()) {
      // Only accepted rows are in `rows`, so its size is the index of the row being read.
      return Table::Failure("levels[" + std::to_string(rows.size()) + "]: " + error);
    }
    // With levels 1, 3, 3 the third row fails as "levels[2]: level: not above the row before". The
    // first row has only ReadRow's minimum of 1 to meet.
    if (!rows.empty() && read.level <= rows.back().level) {
      return Table::Failure("levels[" + std::to_string(rows.size()) +
                            "]: level: not above the row before");
    }
    rows.push_back(read);
  }
  return game::DifficultyTable(std::move(rows), teamDeathmatchLevel);
}

Table LoadDifficultyFile(const std::filesystem::path& file) {
  return ReadDataFile(file, ParseDifficulty);
}

std::filesystem::path DefaultDifficultyFile() {
  return DataFile("difficulty.json");
}

void ProvideDifficulty(engine::World& world) {
  // After a failed load there is still no table, so the next call reads the file and logs again.
  if (game::DifficultyTable::Of(world) != nullptr) {
    return;
  }
  auto table = LoadDifficultyFile(DefaultDifficultyFile());
  if (!table.Ok()) {
    engine::Log::Error("npc difficulty: {}", table.Error());
    return;
  }
  world.services().Provide(std::make_unique<game::DifficultyTable>(std::move(table.Value())));
}

}  // namespace content
