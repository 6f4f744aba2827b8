#pragma once

#include <ctime>
#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// Renames a damaged database file to <file>.corrupt-YYYYMMDD-HHMMSS (local time), adding
// -2, -3… when that name is taken, so no earlier set-aside file is ever overwritten. Its
// SQLite companions (-wal, -shm, -journal) move with it under the same new name, which
// keeps the set openable with the sqlite3 tool for recovery by hand. Returns the new path.
Result<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                  const std::tm& localTime);

std::tm LocalTimeNow();

}  // namespace engine
