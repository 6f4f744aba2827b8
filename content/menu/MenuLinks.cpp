/*
 * Reads the menu's web addresses from a JSON file into MenuLinks. TheMenuLinks loads the default
 * file on its first call and returns that same object afterwards.
 */
#include "content/menu/MenuLinks.h"

#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/DataFileReader.h"

namespace content {

using LinksResult = engine::Result<MenuLinks>;

LinksResult ParseMenuLinks(std::string_view jsonText) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // fails the check below.
  const nlohmann::json document = nlohmann::json::parse(jsonText, nullptr, false);
  if (!document.is_object()) {
    return LinksResult::Failure("not a JSON object");
  }
  MenuLinks links;
  const struct {
    const char* key;
    std::string MenuLinks::*field;
  } kFields[] = {{"storePage", &MenuLinks::storePage},
                 {"privacyPolicy", &MenuLinks::privacyPolicy},
                 {"moreGames", &MenuLinks::moreGames}};
  for (const auto& field : kFields) {
    // The contains test must come first: operator[] on a const document is undefined for a missing
    // key. An empty text is accepted.
    if (!document.contains(field.key) || !document[field.key].is_string()) {
      return LinksResult::Failure(std::string(field.key) + ": must be a text");
    }
    links.*field.field = document[field.key].get<std::string>();
  }
  return links;
}

LinksResult LoadMenuLinks(const std::filesystem::path& file) {
  return ReadDataFile(file, ParseMenuLinks);
}

std::filesystem::path DefaultMenuLinksFile() {
  return DataFile("links.json");
}

const MenuLinks& TheMenuLinks() {
  static const MenuLinks links = ValueOrLogged(LoadMenuLinks(DefaultMenuLinksFile()), "links");
  return links;
}

}  // namespace content
