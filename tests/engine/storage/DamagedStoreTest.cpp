/*
 * Tests what opening a store does when the file in its place cannot be used. A damaged or foreign
 * file is moved aside under a time-stamped name, with its bytes unchanged, and an empty working
 * store takes its place. A file that is merely locked must stay put, and opening fails. The
 * parameterized test runs one set of checks over several kinds of damage, and the last test calls
 * the set-aside function directly with a fixed time to force name clashes.
 */
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StoreTestFolder.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SetAside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A real store of several pages, closed so that everything is in the main file.
void WriteRealStore(const fs::path& file) {
  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);
  ASSERT_TRUE(opened) << opened.Error();
  for (int index = 0; index < 200; ++index) {
    // 200 values of 100 characters come to 20,000 bytes, more than four pages of 4096, which gives
    // the damage cases below enough pages to work on.
    opened.Value()->SetString("key" + std::to_string(index), std::string(100, 'x'));
  }
  // The damaged-store test looks for this key to tell a fresh store from a rescued one.
  opened.Value()->SetInt("score", 5);
}

class DamagedStoreTest : public StoreTestFolder {
 protected:
  // The set-aside main files (not their companions) in the folder.
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      // A match at position 0 means the name starts with the prefix. Companion files carry the
      // same prefix plus a suffix, so without the exclusions one store could be counted several
      // times.
      if (name.rfind("store.db.corrupt-", 0) == 0 && !name.ends_with("-wal") &&
          !name.ends_with("-shm") && !name.ends_with("-journal")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
};

constexpr size_t kPageSize = 4096;  // SQLite's default

// Each damage function has to leave a file at the given path, since the test reads its bytes
// straight afterwards.
struct DamageCase {
  const char* label;
  void (*damage)(const fs::path& store);
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const DamageCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class DamagedStoreCaseTest : public DamagedStoreTest,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreCaseTest, SetsTheFileAsideAndStartsAFreshStore) {
  GetParam().damage(StorePath());
  // Read before opening, because opening moves the file away from this path.
  const std::string originalBytes = ReadBytes(StorePath());
  LogCapture log;

  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(StorePath());

  ASSERT_TRUE(opened) << opened.Error();
  KeyValueStore& store = *opened.Value();
  // The truncated, damaged and foreign files were all built with a "score" in them, so its absence
  // shows that nothing was carried over.
  EXPECT_FALSE(store.HasKey("score"));
  EXPECT_TRUE(store.SetInt("score", 1));
  const std::vector<fs::path> setAside = SetAsideFiles();
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(ReadBytes(setAside[0]), originalBytes);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The single log line must name the new path, which tells the user where the old data went.
  EXPECT_NE(log.Lines()[0].find(setAside[0].string()), std::string::npos) << log.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreCaseTest,
    ::testing::Values(DamageCase{"NotADatabase",
                                 [](const fs::path& store) {
                                   WriteBytes(store, std::string(5000, '\x5a') + "garbage");
                                 }},
                      DamageCase{"Truncated",
                                 [](const fs::path& store) {
                                   WriteRealStore(store);
                                   const std::string bytes = ReadBytes(store);
                                   // The start of the file survives, header included, but the
                                   // later pages that it refers to are gone.
                                   WriteBytes(store, bytes.substr(0, bytes.size() / 2));
                                 }},
                      DamageCase{"DamagedPage",
                                 [](const fs::path& store) {
                                   WriteRealStore(store);
                                   std::string bytes = ReadBytes(store);
                                   // The replacement below covers bytes 8192 to 12287, the third
                                   // page, so the file has to reach beyond it.
                                   ASSERT_GT(bytes.size(), 3 * kPageSize);
                                   // The first page, with the header and the schema, stays intact,
                                   // so the damage does not show from the header alone.
                                   bytes.replace(2 * kPageSize, kPageSize,
                                                 std::string(kPageSize, '\x7f'));
                                   WriteBytes(store, bytes);
                                 }},
                      DamageCase{"ForeignKvTable",
                                 [](const fs::path& store) {
                                   // This is a sound SQLite database whose kv table has other
                                   // columns, so it is the schema that makes it unusable as a
                                   // store.
                                   RawDatabase raw(store);
                                   raw.Execute("CREATE TABLE kv(name TEXT, score INTEGER)");
                                   raw.Execute("INSERT INTO kv VALUES('score', 9)");
                                 }}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(DamagedStoreTest, MovesItsLogFilesAlongUntouched) {
  WriteBytes(StorePath(), "not a database, and long enough to have a header.....................");
  // The += operator adds to the file name without a separator, giving store.db-wal, where / would
  // name a file inside store.db.
  WriteBytes(fs::path(StorePath()) += "-wal", "old log");

  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(StorePath());

  ASSERT_TRUE(opened) << opened.Error();
  const std::vector<fs::path> setAside = SetAsideFiles();
  ASSERT_EQ(setAside.size(), 1u);
  // The old log must travel with its database: left behind, it would lie under the very name that
  // the fresh store's log uses.
  EXPECT_EQ(ReadBytes(fs::path(setAside[0]) += "-wal"), "old log");
}

TEST_F(DamagedStoreTest, LeavesALockedFileWhereItIs) {
  // A rollback-journal writer's exclusive lock keeps even readers out.
  RawDatabase other(StorePath());
  // The table has the store's own schema, which leaves the lock as the only obstacle to opening.
  other.Execute("CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
  other.Execute("BEGIN EXCLUSIVE");
  other.Execute("INSERT INTO kv VALUES('score', 3)");

  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(StorePath());

  EXPECT_FALSE(opened);
  EXPECT_TRUE(SetAsideFiles().empty());
  EXPECT_TRUE(fs::exists(StorePath()));
  // The lock is held until here, so it covers the opening attempt and the checks after it.
  other.Execute("COMMIT");
}

TEST_F(DamagedStoreTest, SetAsideNeverOverwritesAnEarlierCopy) {
  // One fixed time for all calls makes their names clash. Years count from 1900 and months from 0,
  // so 126 and 11 give 202612.
  std::tm stamp{};
  stamp.tm_year = 2026 - 1900;
  stamp.tm_mon = 11;
  stamp.tm_mday = 22;
  stamp.tm_hour = 23;
  stamp.tm_min = 15;
  stamp.tm_sec = 0;
  const fs::path expectedFirst = folder_ / "store.db.corrupt-20261222-231500";
  const fs::path expectedSecond = folder_ / "store.db.corrupt-20261222-231500-2";
  const fs::path expectedThird = folder_ / "store.db.corrupt-20261222-231500-3";

  WriteBytes(StorePath(), "first");
  WriteBytes(fs::path(StorePath()) += "-wal", "first log");
  Result<fs::path> first = SetAsideDamagedFile(StorePath(), stamp);
  WriteBytes(StorePath(), "second");
  Result<fs::path> second = SetAsideDamagedFile(StorePath(), stamp);
  // A name whose companion alone is taken is taken too.
  WriteBytes(fs::path(expectedThird) += "-shm", "stray");
  WriteBytes(StorePath(), "fourth");
  Result<fs::path> fourth = SetAsideDamagedFile(StorePath(), stamp);

  ASSERT_TRUE(first && second && fourth);
  EXPECT_EQ(first.Value(), expectedFirst);
  EXPECT_EQ(second.Value(), expectedSecond);
  EXPECT_EQ(fourth.Value(), folder_ / "store.db.corrupt-20261222-231500-4");
  // Contents are compared after all three moves, so an earlier copy overwritten by a later one
  // would show.
  EXPECT_EQ(ReadBytes(expectedFirst), "first");
  EXPECT_EQ(ReadBytes(fs::path(expectedFirst) += "-wal"), "first log");
  EXPECT_EQ(ReadBytes(expectedSecond), "second");
  EXPECT_EQ(ReadBytes(fourth.Value()), "fourth");
  EXPECT_FALSE(fs::exists(StorePath()));
}

}  // namespace
}  // namespace engine
