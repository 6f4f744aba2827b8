#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Integers, floats and strings by key, kept in one SQLite database file. A value's kind is
// the kind it was last set as. Every set is on disk when it returns: a process killed right
// after it keeps the value. Safe to call from any thread.
class KeyValueStore {
 public:
  // Opens the store, creating the file if needed (not its folder). A file that is damaged
  // or is not a store is moved aside to <file>.corrupt-<local time> (logged once) and a
  // fresh store starts in its place, so the player's old data stays recoverable. A file
  // that cannot be opened or created, or is locked by another program, is a failure.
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

  std::filesystem::path File() const;

 private:
  class Database;
  explicit KeyValueStore(std::unique_ptr<Database> database);

  std::unique_ptr<Database> database_;
};

}  // namespace engine
