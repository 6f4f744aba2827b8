/*
 * Turns the career file's text into a Career, or into a message for the first rule it breaks.
 * LoadCareerFile hands the text to ParseCareer, which checks the top level and passes each entry
 * to ReadEnvironment. Problems travel up as strings, an empty one meaning none, and ParseCareer
 * puts the entry's label in front. TheCareer keeps one loaded result for the whole program.
 */
#include "content/mission/CareerFile.h"

#include <set>

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/DataFileReader.h"
#include "content/JsonFields.h"

namespace content {
namespace {

using nlohmann::json;
using CareerResult = engine::Result<Career>;

// Reads one environment, or says which field is wrong.
std::string ReadEnvironment(const json& entry, Environment& environment) {
  if (!entry.is_object()) {
    return "is not an object";
  }
  static const std::set<std::string> kFields = {"scene", "map", "ambience", "music"};
  // Looked for before missing fields, so a misspelt "ambiance" is reported itself rather than as a
  // missing "ambience".
  if (std::string problem = UnknownField(entry, kFields); !problem.empty()) {
    return problem;
  }
  const std::pair<const char*, std::string*> fields[] = {{"scene", &environment.scene},
                                                         {"map", &environment.map},
                                                         {"ambience", &environment.ambience},
                                                         {"music", &environment.music}};
  for (const auto& [key, field] : fields) {
    // The presence test must come first: at() throws on a missing key.
    if (!entry.contains(key) || !entry.at(key).is_string()) {
      return std::string(key) + ": missing or not a string";
    }
    *field = entry.at(key).get<std::string>();
    if (field->empty()) {
      return std::string(key) + ": empty";
    }
  }
  return {};
}

}  // namespace

CareerResult ParseCareer(std::string_view jsonText) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  const json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return CareerResult::Failure("expected {\"levels\": N, \"environments\": [...]}");
  }
  if (std::string problem = UnknownField(document, {"levels", "environments"}); !problem.empty()) {
    return CareerResult::Failure(problem);
  }
  Career career;
  if (!document.contains("levels") || !document["levels"].is_number_integer() ||
      document["levels"].get<int>() < 1) {
    return CareerResult::Failure("levels: must be a whole number of at least 1");
  }
  career.levels = document["levels"].get<int>();
  if (!document.contains("environments") || !document["environments"].is_array()) {
    return CareerResult::Failure("environments: must be a list");
  }
  std::set<std::string> scenes;
  // An empty list passes, leaving a career with levels but no environments.
  for (const json& entry : document["environments"]) {
    Environment environment;
    // The index counts the entries accepted so far, from 0: after two good ones the third is
    // "environments[2]".
    const std::string label = "environments[" + std::to_string(career.environments.size()) + "]";
    if (const std::string problem = ReadEnvironment(entry, environment); !problem.empty()) {
      return CareerResult::Failure(label + "." + problem);
    }
    // Must stay ahead of the move below, which empties the environment's strings.
    if (!scenes.insert(environment.scene).second) {
      return CareerResult::Failure(label + ".scene: \"" + environment.scene + "\" given twice");
    }
    career.environments.push_back(std::move(environment));
  }
  return career;
}

CareerResult LoadCareerFile(const std::filesystem::path& file) {
  return ReadDataFile(file, ParseCareer);
}

std::filesystem::path DefaultCareerFile() {
  return DataFile("career.json");
}

const Career& TheCareer() {
  static const Career career = ValueOrLogged(LoadCareerFile(DefaultCareerFile()), "career");
  return career;
}

}  // namespace content
