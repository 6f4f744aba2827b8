#include "content/menu/MenuLinks.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {

using LinksResult = engine::Result<MenuLinks>;

LinksResult ParseMenuLinks(std::string_view jsonText) {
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
    if (!document.contains(field.key) || !document[field.key].is_string()) {
      return LinksResult::Failure(std::string(field.key) + ": must be a text");
    }
    links.*field.field = document[field.key].get<std::string>();
  }
  return links;
}

LinksResult LoadMenuLinks(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    return LinksResult::Failure(file.string() + ": cannot be read");
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto links = ParseMenuLinks(text.str());
  if (!links) {
    return LinksResult::Failure(file.filename().string() + ": " + links.Error());
  }
  return links;
}

std::filesystem::path DefaultMenuLinksFile() {
  return std::filesystem::path(SKIRMISH_DATA_DIR) / "links.json";
}

const MenuLinks& TheMenuLinks() {
  static const MenuLinks links = [] {
    auto loaded = LoadMenuLinks(DefaultMenuLinksFile());
    if (!loaded) {
      engine::Log::Error("links: {}", loaded.Error());
      return MenuLinks{};
    }
    return loaded.Value();
  }();
  return links;
}

}  // namespace content
