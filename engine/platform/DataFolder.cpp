/*
 * Picks the folder for saved data, creates it and proves that it takes new files before handing
 * back its path. ResolveDataFolder runs the steps in order: ChooseFolder turns the override or the
 * environment into a path, create_directories makes it, and CheckWritable probes it. A failure at
 * one step ends the run and comes back as a Result.
 */
#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFolderName = "skirmish";

std::optional<std::filesystem::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset; an empty HOME would otherwise give ".local/share/skirmish"
  // under the working directory.
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::filesystem::path(value);
}

// The XDG base directory rules: XDG_DATA_HOME counts only when set to an absolute path.
Result<std::filesystem::path> DefaultDataFolder() {
  if (auto xdgDataHome = Environment("XDG_DATA_HOME"); xdgDataHome && xdgDataHome->is_absolute()) {
    return *xdgDataHome / kFolderName;
  }
  if (auto home = Environment("HOME")) {
    return *home / ".local" / "share" / kFolderName;
  }
  return Result<std::filesystem::path>::Failure(
      "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set");
}

Result<std::filesystem::path> ChooseFolder(
    const std::optional<std::filesystem::path>& overrideFolder) {
  if (!overrideFolder) {
    return DefaultDataFolder();
  }
  std::error_code error;
  // Made absolute so that a later change of working directory does not move it: "saves" given in
  // /tmp becomes /tmp/saves.
  std::filesystem::path folder = std::filesystem::absolute(*overrideFolder, error);
  if (error) {
    return Result<std::filesystem::path>::Failure(fmt::format(
        "cannot find the data folder {}: {}", overrideFolder->string(), error.message()));
  }
  return folder;
}

// Logs as well as returning the failure, so callers pass the result on without logging it again.
Result<std::filesystem::path> Fail(const std::filesystem::path& folder, const char* action,
                                   const std::string& reason) {
  std::string message =
      fmt::format("cannot {} the data folder {}: {}", action, folder.string(), reason);
  Log::Error("{}", message);
  return Result<std::filesystem::path>::Failure(std::move(message));
}

// Creates and removes a file, which is what saving needs and what the folder's permission
// bits alone do not tell (a read-only file system, a full quota).
Result<std::filesystem::path> CheckWritable(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / fmt::format(".write-probe-{}", ::getpid());
  // O_EXCL refuses a file that already exists, so the unlink below removes only what this call
  // created. The process id keeps two running games from meeting on one name.
  const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    return Fail(folder, "write", std::strerror(errno));
  }
  ::close(descriptor);
  if (::unlink(probe.c_str()) != 0) {
    return Fail(folder, "write", std::strerror(errno));
  }
  return folder;
}

}  // namespace

Result<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& overrideFolder) {
  Result<std::filesystem::path> chosen = ChooseFolder(overrideFolder);
  if (!chosen) {
    // ChooseFolder does not log, unlike Fail, so its failure is logged here.
    Log::Error("{}", chosen.Error());
    return chosen;
  }
  const std::filesystem::path& folder = chosen.Value();

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return Fail(folder, "create", error.message());
  }
  if (!std::filesystem::is_directory(folder, error)) {
    return Fail(folder, "create", std::strerror(ENOTDIR));
  }
  return CheckWritable(folder);
}

}  // namespace engine
