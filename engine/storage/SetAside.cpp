/*
 * Moves a damaged database and its companions out of the way as one set. A free target name is
 * chosen first, checked against the main file and its companions, and then each piece that exists
 * is renamed onto it. The first rename that fails ends the work with its error, and pieces already
 * moved stay under the new name.
 */
#include "engine/storage/SetAside.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Looks at the link itself rather than what it points to, so a dangling symbolic link still counts
// as taking the name.
bool Exists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

// A name is free only when neither it nor any of its companions exists.
bool IsFree(const fs::path& candidate) {
  if (Exists(candidate)) {
    return false;
  }
  for (std::string_view suffix : kCompanionSuffixes) {
    if (Exists(WithSuffix(candidate, suffix))) {
      return false;
    }
  }
  return true;
}

fs::path FreeName(const fs::path& file, const std::tm& localTime) {
  // std::tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 print as 202401.
  const std::string stamp = fmt::format(
      ".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", localTime.tm_year + 1900, localTime.tm_mon + 1,
      localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  const fs::path base = WithSuffix(file, stamp);
  fs::path candidate = base;
  for (int copy = 2; !IsFree(candidate); ++copy) {
    // Built from base, not from the last candidate, so the third try ends in -3 and not in -2-3.
    candidate = WithSuffix(base, fmt::format("-{}", copy));
  }
  return candidate;
}

Result<fs::path> Move(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {
    return Result<fs::path>::Failure(
        fmt::format("cannot move {} to {}: {}", from.string(), to.string(), error.message()));
  }
  return to;
}

}  // namespace

Result<fs::path> SetAsideDamagedFile(const fs::path& file, const std::tm& localTime) {
  const fs::path target = FreeName(file, localTime);
  // A missing main file is no error: companions left without it are still moved.
  if (Exists(file)) {
    if (Result<fs::path> moved = Move(file, target); !moved) {
      return moved;
    }
  }
  // A companion left behind would be replayed into the fresh database, so failing to move
  // one is a failure too.
  for (std::string_view suffix : kCompanionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) {
      continue;
    }
    if (Result<fs::path> moved = Move(companion, WithSuffix(target, suffix)); !moved) {
      return moved;
    }
  }
  return target;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace engine
