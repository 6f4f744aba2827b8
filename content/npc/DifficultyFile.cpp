#include "content/npc/DifficultyFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content {
namespace {

using nlohmann::json;
using Table = engine::Result<game::DifficultyTable>;

// Reads a number field of a row into `value`, or says what is wrong with it.
std::string ReadNumber(const json& row, const char* field, float minimum, float& value) {
  if (!row.contains(field)) {
    return std::string(field) + ": missing";
  }
  const json& entry = row.at(field);
  if (!entry.is_number()) {
    return std::string(field) + ": not a number";
  }
  value = entry.get<float>();
  if (!(value >= minimum)) {
    return std::string(field) + ": below " + std::to_string(minimum);
  }
  return {};
}

std::string ReadCount(const json& row, const char* field, int minimum, int& value) {
  if (!row.contains(field)) {
    return std::string(field) + ": missing";
  }
  const json& entry = row.at(field);
  if (!entry.is_number_integer()) {
    return std::string(field) + ": not a whole number";
  }
  value = entry.get<int>();
  if (value < minimum) {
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
  for (const auto& [key, value] : row.items()) {
    if (!kKnown.contains(key)) {
      return key + ": unknown field";
    }
  }
  constexpr float kTiny = 1e-6f;
  game::NpcDifficulty& values = read.values;
  for (const std::string& error :
       {ReadCount(row, "level", 1, read.level),
        ReadNumber(row, "inaccuracy", kTiny, values.inaccuracy),
        ReadNumber(row, "fireRate", kTiny, values.fireRate),
        ReadCount(row, "burstShots", 1, values.burstShots),
        ReadCount(row, "maximumExtraShots", 0, values.maximumExtraShots),
        ReadNumber(row, "lookInterval", kTiny, values.lookInterval),
        ReadNumber(row, "firstShotsInaccuracy", kTiny, values.firstShotsInaccuracy),
        ReadNumber(row, "settleSeconds", 0.0f, values.settleSeconds),
        ReadNumber(row, "movingTargetInaccuracy", 0.0f, values.movingTargetInaccuracy)}) {
    if (!error.empty()) {
      return error;
    }
  }
  return {};
}

}  // namespace

Table ParseDifficulty(std::string_view jsonText) {
  const json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return Table::Failure("not a JSON object");
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "levels" && key != "teamDeathmatchLevel") {
      return Table::Failure(key + ": unknown field");
    }
  }
  int teamDeathmatchLevel = 10;
  if (document.contains("teamDeathmatchLevel")) {
    if (const std::string error =
            ReadCount(document, "teamDeathmatchLevel", 1, teamDeathmatchLevel);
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
      return Table::Failure("levels[" + std::to_string(rows.size()) + "]: " + error);
    }
    if (!rows.empty() && read.level <= rows.back().level) {
      return Table::Failure("levels[" + std::to_string(rows.size()) +
                            "]: level: not above the row before");
    }
    rows.push_back(read);
  }
  return game::DifficultyTable(std::move(rows), teamDeathmatchLevel);
}

Table LoadDifficultyFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    return Table::Failure(file.filename().string() + ": cannot be read");
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto table = ParseDifficulty(text.str());
  if (!table.Ok()) {
    return Table::Failure(file.filename().string() + ": " + table.Error());
  }
  return table;
}

std::filesystem::path DefaultDifficultyFile() {
  return std::filesystem::path(SKIRMISH_DATA_DIR) / "difficulty.json";
}

void ProvideDifficulty(engine::World& world) {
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
