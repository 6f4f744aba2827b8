#pragma once

#include <csignal>

#include <sqlite3.h>

namespace testing_support {
namespace kill_at_row_change {

inline int killAt = 0;
inline int changed = 0;

inline void CountRowChange(void*, int, const char*, const char*, sqlite3_int64) {
  if (++changed == killAt) {
    std::raise(SIGKILL);
  }
}

inline int WatchRowChanges(sqlite3* database, char**, const sqlite3_api_routines*) {
  sqlite3_update_hook(database, CountRowChange, nullptr);
  return SQLITE_OK;
}

}  // namespace kill_at_row_change

// In a child process about to die (RunAndKill): every SQLite database opened from now on counts
// the rows it changes, and the process is killed at the `row`th, before that change is kept.
// The changes before it are on disk only if their transaction had committed.
inline void KillAtRowChange(int row) {
  kill_at_row_change::killAt = row;
  kill_at_row_change::changed = 0;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(kill_at_row_change::WatchRowChanges));
}

}  // namespace testing_support
