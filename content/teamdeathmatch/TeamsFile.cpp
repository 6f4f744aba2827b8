/*
 * Turns the teams JSON into a TeamsData, refusing the whole document at the first problem. The
 * Read helpers fill their output as they go and return a message, empty for success; each caller
 * puts its own field name in front, which builds paths such as "enemyTeams[1].members: missing".
 * ParseTeams drops the half-filled data when a message comes back, so callers get a complete
 * result or a failure. TheTeams keeps one loaded copy for the whole program.
 */
#include "content/teamdeathmatch/TeamsFile.h"

#include <set>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/DataFileReader.h"
#include "content/JsonFields.h"

namespace content {
namespace {

using nlohmann::json;
using TeamsResult = engine::Result<TeamsData>;

constexpr int kLeastTeamASlots = 5;

std::string ReadStrings(const json& list, std::vector<std::string>& out) {
  if (!list.is_array() || list.empty()) {
    return "must be a list of names";
  }
  std::set<std::string> seen;
  for (const json& entry : list) {
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      return "every entry must be a name";
    }
    // insert reports false for a name already in the set, which is how a repeat is found; `out`
    // keeps the file's order.
    if (!seen.insert(entry.get<std::string>()).second) {
      return "\"" + entry.get<std::string>() + "\" given twice";
    }
    out.push_back(entry.get<std::string>());
  }
  return {};
}

std::string ReadTeam(const json& entry, game::TeamAttributes& team, size_t leastMembers) {
  if (!entry.is_object()) {
    return "is not an object";
  }
  if (std::string problem = UnknownField(entry, {"name", "members"}); !problem.empty()) {
    return problem;
  }
  if (!entry.contains("name") || !entry["name"].is_string()) {
    return "name: missing or not a string";
  }
  team.name = entry["name"].get<std::string>();
  if (!entry.contains("members")) {
    return "members: missing";
  }
  if (std::string problem = ReadStrings(entry["members"], team.members); !problem.empty()) {
    return "members: " + problem;
  }
  if (team.members.size() < leastMembers) {
    return "members: " + std::to_string(leastMembers) + " names at least, for the line-up's slots";
  }
  return {};
}

std::string ReadLineUp(const json& entry, TeamsData& teams) {
  if (!entry.is_object()) {
    return "is not an object";
  }
  if (std::string problem = UnknownField(entry, {"teamA", "teamB", "countdown"});
      !problem.empty()) {
    return problem;
  }
  // Pairs each key with the field it fills. An absent key leaves the default from TeamsData in
  // place.
  const std::pair<const char*, int*> fields[] = {
      {"teamA", &teams.teamASlots}, {"teamB", &teams.teamBSlots}, {"countdown", &teams.countdown}};
  for (const auto& [key, field] : fields) {
    if (entry.contains(key)) {
      if (!entry[key].is_number_integer() || entry[key].get<int>() < 0) {
        return std::string(key) + ": must be a whole number of at least 0";
      }
      *field = entry[key].get<int>();
    }
  }
  // Checked after the loop, so it covers the value that will really be used, whether read or
  // default.
  if (teams.teamASlots < kLeastTeamASlots) {
    return "teamA: at least 5 slots, or the countdown never starts";
  }
  return {};
}

std::string ReadDocument(const json& document, TeamsData& teams) {
  if (std::string problem =
          UnknownField(document, {"playerTeam", "enemyTeams", "flags", "lineUp", "matchSeconds"});
      !problem.empty()) {
    return problem;
  }
  // Must come before the teams: their least member counts are taken from the slots read here.
  if (document.contains("lineUp")) {
    if (std::string problem = ReadLineUp(document["lineUp"], teams); !problem.empty()) {
      return "lineUp." + problem;
    }
  }
  if (!document.contains("playerTeam")) {
    return "playerTeam: missing";
  }
  // One slot of side A belongs to the player, so 5 slots ask for 4 names.
  if (std::string problem =
          ReadTeam(document["playerTeam"], teams.playerTeam, teams.teamASlots - 1);
      !problem.empty()) {
    return "playerTeam." + problem;
  }
  if (!document.contains("enemyTeams") || !document["enemyTeams"].is_array() ||
      document["enemyTeams"].empty()) {
    return "enemyTeams: must be a list of at least one team";
  }
  for (const json& entry : document["enemyTeams"]) {
    game::TeamAttributes team;
    // Every earlier entry was either added or ended the reading, so the size is this entry's
    // index.
    const std::string label = "enemyTeams[" + std::to_string(teams.enemyTeams.size()) + "]";
    if (std::string problem = ReadTeam(entry, team, teams.teamBSlots); !problem.empty()) {
      return label + "." + problem;
    }
    teams.enemyTeams.push_back(std::move(team));
  }
  if (!document.contains("flags")) {
    return "flags: missing";
  }
  if (std::string problem = ReadStrings(document["flags"], teams.flags); !problem.empty()) {
    return "flags: " + problem;
  }
  if (!document.contains("matchSeconds") || !document["matchSeconds"].is_array() ||
      document["matchSeconds"].empty()) {
    return "matchSeconds: must be a list of at least one length";
  }
  for (const json& length : document["matchSeconds"]) {
    if (!length.is_number() || length.get<float>() <= 0.0f) {
      return "matchSeconds: every length must be a number of seconds above 0";
    }
    teams.matchSeconds.push_back(length.get<float>());
  }
  return {};
}

}  // namespace

TeamsResult ParseTeams(std::string_view jsonText) {
  // With exceptions turned off, malformed text gives a discarded value, which has to be tested
  // before any field is touched.
  const json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return TeamsResult::Failure("expected {\"playerTeam\": …, \"enemyTeams\": […], …}");
  }
  TeamsData teams;
  if (std::string problem = ReadDocument(document, teams); !problem.empty()) {
    return TeamsResult::Failure(problem);
  }
  return teams;
}

TeamsResult LoadTeamsFile(const std::filesystem::path& file) {
  return ReadDataFile(file, ParseTeams);
}

const TeamsData& TheTeams() {
  // Loaded on the first call and kept; later changes to the file are not seen.
  static const TeamsData teams = ValueOrLogged(LoadTeamsFile(DataFile("teams.json")), "teams");
  return teams;
}

}  // namespace content
