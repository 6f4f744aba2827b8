#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace content {

// The addresses the main menu opens, from content/data/links.json: the app store's page of an
// application up to its identifier (Rate Us adds the game's), the privacy policy, and the
// maker's other games.
struct MenuLinks {
  std::string storePage;
  std::string privacyPolicy;
  std::string moreGames;
};

engine::Result<MenuLinks> ParseMenuLinks(std::string_view jsonText);
engine::Result<MenuLinks> LoadMenuLinks(const std::filesystem::path& file);
std::filesystem::path DefaultMenuLinksFile();
// The game's file, read once; a bad file is logged once and leaves every address empty, which
// the opener refuses.
const MenuLinks& TheMenuLinks();

}  // namespace content
