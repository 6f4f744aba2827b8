#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/core/Log.h"

namespace tools {

// Writes a build product beside its target and renames it into place, so an interrupted bake
// never leaves a half-written file that a build would take for up to date. `save` writes the
// file it is given and says whether it could (logging its own failure); false when either step
// failed, logged once.
inline bool SaveReplacing(const std::filesystem::path& out,
                          const std::function<bool(const std::filesystem::path&)>& save) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (out.has_parent_path()) {
    fs::create_directories(out.parent_path(), error);
  }
  const fs::path partial = out.string() + ".partial";
  if (!save(partial)) {
    fs::remove(partial, error);
    return false;
  }
  fs::rename(partial, out, error);
  if (error) {
    engine::Log::Error("{}: {}", out.string(), error.message());
    fs::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace tools
