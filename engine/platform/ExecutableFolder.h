#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The folder that holds the running program, with links resolved, or none when the system
// cannot say (no /proc). An installed copy finds its files relative to it.
std::optional<std::filesystem::path> ExecutableFolder();

}  // namespace engine
