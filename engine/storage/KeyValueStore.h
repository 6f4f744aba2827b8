#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Integers, floats and strings by key, kept in one SQLite database file. A value's kind is
// the kind it was last set as. Every set is on disk when it returns: a process killed right
// after it keeps the value. Sets that belong together go in one Transaction. Safe to call
// from any thread.
class KeyValueStore {
 public:
  // Opens the store, creating the file if needed (not its folder). A file that is damaged
  // or is not a store is moved aside to <file>.corrupt-<local time> (logged once) and a
  // fresh store starts in its place, so the player's old data stays recoverable. A file
  // that cannot be opened or created, or is locked by another program, is a failure. A file
  // that may be read but not written is read into memory, and Open says once that progress
  // cannot be saved: the store then works as usual, but its sets last only while it is open.
  static Result<std::unique_ptr<KeyValueStore>> Open(const std::filesystem::path& databaseFile);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A missing key, or one holding another kind, reads as 0, 0.0f or "".
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  // False, logged once, when the value could not be written; the previous value then stays.
  // NaN is refused because SQLite would store it as NULL.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // Runs `writes`, whose sets on this store then land together: all of them are on disk when
  // it returns true, none of them when it returns false or the process dies before it
  // returns. False (logged once) when a set inside failed, after which the others inside are
  // skipped, or when the store could not start a transaction, in which case `writes` does not
  // run. Reads inside see the sets made so far; a transaction inside another joins it; sets
  // from other threads wait until it ends.
  bool Transaction(const std::function<void()>& writes);

  std::filesystem::path File() const;

 private:
  class Database;
  explicit KeyValueStore(std::unique_ptr<Database> database);

  std::unique_ptr<Database> database_;
};

}  // namespace engine
