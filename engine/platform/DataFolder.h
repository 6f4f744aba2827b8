#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Result.h"

namespace engine {

// The folder that holds the player's saved data: overrideFolder when given (--data-dir),
// else $XDG_DATA_HOME/skirmish, else $HOME/.local/share/skirmish. The folder and its
// parents are created, and a probe file is written and removed so that a folder the game
// cannot write fails here, at start-up, rather than at the first save. A failure is
// logged once and names the folder and the reason.
Result<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& overrideFolder);

}  // namespace engine
