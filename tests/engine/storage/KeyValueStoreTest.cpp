/*
 * Tests the key-value store through its public calls and, where the file itself matters, through a
 * second raw SQLite connection to the same path. Values have to survive a reopen with their kind
 * intact, and they have to survive the process being killed. Transactions are kept whole or not at
 * all, including when one set inside fails. The remaining tests cover files that are locked,
 * read-only or impossible to create, and count the log lines, since each such problem should be
 * reported once.
 */
#include <csignal>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StoreTestFolder.h"
#include "support/ChildProcess.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::RunAndKill;
using testing_support::RunUnprivileged;

class KeyValueStoreTest : public StoreTestFolder {
 protected:
  // Gtest's ASSERT macros need a function returning void, so a failure is recorded with EXPECT and
  // null is returned. Callers check for null before they use the store.
  std::unique_ptr<KeyValueStore> OpenStore() {
    Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(StorePath());
    EXPECT_TRUE(opened) << opened.Error();
    return opened ? std::move(opened.Value()) : nullptr;
  }
};

// What the four read calls return for one key. A value read as another kind gives 0 or an empty
// string, and hasKey tells a stored empty value from a missing one.
struct Reading {
  int asInt;
  float asFloat;
  std::string asString;
  bool hasKey;
};

struct KindCase {
  const char* label;
  void (*write)(KeyValueStore&);  // writes under the key "k"
  Reading expected;
};

// Names the case in gtest's messages instead of dumping its bytes.
void PrintTo(const KindCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class KeyValueStoreKindTest : public KeyValueStoreTest,
                              public ::testing::WithParamInterface<KindCase> {};

// Each value is read back from a reopened store, so it went through the file.
TEST_P(KeyValueStoreKindTest, ReadsBackOnlyAsTheKindItWasSetAs) {
  {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    GetParam().write(*store);
  }
  std::unique_ptr<KeyValueStore> store = OpenStore();
  ASSERT_NE(store, nullptr);
  const Reading& expected = GetParam().expected;

  EXPECT_EQ(store->GetInt("k"), expected.asInt);
  // An exact comparison is right here: SQLite keeps reals as doubles, and a float survives the
  // trip to double and back unchanged.
  EXPECT_EQ(store->GetFloat("k"), expected.asFloat);
  EXPECT_EQ(store->GetString("k"), expected.asString);
  EXPECT_EQ(store->HasKey("k"), expected.hasKey);
}

// The negative of this is the lowest float, as used in the FloatLowest case.
constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The smallest positive float, which would read back as 0 if denormals were flushed on the way.
constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreKindTest,
    ::testing::Values(
        KindCase{"Missing", [](KeyValueStore& s) { s.SetInt("other", 1); }, {0, 0.0f, "", false}},
        KindCase{"Int", [](KeyValueStore& s) { s.SetInt("k", 42); }, {42, 0.0f, "", true}},
        KindCase{"IntMin",
                 [](KeyValueStore& s) { s.SetInt("k", std::numeric_limits<int>::min()); },
                 {std::numeric_limits<int>::min(), 0.0f, "", true}},
        KindCase{"IntMax",
                 [](KeyValueStore& s) { s.SetInt("k", std::numeric_limits<int>::max()); },
                 {std::numeric_limits<int>::max(), 0.0f, "", true}},
        KindCase{"Float", [](KeyValueStore& s) { s.SetFloat("k", 0.1f); }, {0, 0.1f, "", true}},
        KindCase{"FloatLowest",
                 [](KeyValueStore& s) { s.SetFloat("k", -kFloatMax); },
                 {0, -kFloatMax, "", true}},
        KindCase{"FloatInfinity",
                 [](KeyValueStore& s) { s.SetFloat("k", kInfinity); },
                 {0, kInfinity, "", true}},
        KindCase{"FloatDenormal",
                 [](KeyValueStore& s) { s.SetFloat("k", kSmallest); },
                 {0, kSmallest, "", true}},
        KindCase{"String",
                 [](KeyValueStore& s) { s.SetString("k", "Héllo"); },
                 {0, 0.0f, "Héllo", true}},
        KindCase{"DigitsStayAString",
                 [](KeyValueStore& s) { s.SetString("k", "42"); },
                 {0, 0.0f, "42", true}},
        KindCase{"EmptyStringIsAKey",
                 [](KeyValueStore& s) { s.SetString("k", {}); },
                 {0, 0.0f, "", true}},
        KindCase{"EmbeddedNul",
                 [](KeyValueStore& s) { s.SetString("k", "a\0b"s); },
                 {0, 0.0f, "a\0b"s, true}},
        KindCase{"LaterKindReplaces",
                 [](KeyValueStore& s) {
                   // Both sets use one key, and the second must replace the first entirely: GetInt
                   // has to return 0 afterwards and not the old 7.
                   s.SetInt("k", 7);
                   s.SetFloat("k", 2.5f);
                 },
                 {0, 2.5f, "", true}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(KeyValueStoreTest, KeepsEachKindAsItsSqliteStorageClass) {
  {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("int", 1);
    // A whole number on purpose: in a column with integer affinity SQLite would turn 1.0 into an
    // integer, and the kind would be lost. The text "1" below tests the same for strings.
    store->SetFloat("float", 1.0f);
    store->SetString("string", "1");
    store->SetString(std::string_view(), std::string_view());
  }
  RawDatabase raw(StorePath());

  // SQLite keeps the text of the CREATE statement, so this pins the schema word for word. The
  // value column has no declared type, which is what lets each value keep its own storage class.
  EXPECT_EQ(raw.QueryText("SELECT sql FROM sqlite_master WHERE name = 'kv'"),
            "CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
  // WAL mode is recorded in the file, so a separate connection sees it too.
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.QueryText("SELECT typeof(value) FROM kv WHERE key = 'int'"), "integer");
  EXPECT_EQ(raw.QueryText("SELECT typeof(value) FROM kv WHERE key = 'float'"), "real");
  EXPECT_EQ(raw.QueryText("SELECT typeof(value) FROM kv WHERE key = 'string'"), "text");
  // An empty view has no buffer; it must still be stored as text, key included.
  EXPECT_EQ(raw.QueryText("SELECT typeof(value) FROM kv WHERE key = ''"), "text");
}

TEST_F(KeyValueStoreTest, KeepsValuesSetJustBeforeTheProcessIsKilled) {
  {
    std::unique_ptr<KeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    // An older value is in place first, so the check for 2 below shows that an overwrite survives
    // as well as a new key.
    store->SetInt("level", 1);
  }

  RunAndKill([this] {
    // The lambda opens a store of its own, because an SQLite connection must not be carried over
    // into a forked process.
    Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(StorePath());
    // The chain stops at the first failure, so the result is true only if the open and all three
    // sets succeeded.
    return opened && opened.Value()->SetInt("level", 2) &&
           opened.Value()->SetFloat("volume", 0.5f) && opened.Value()->SetString("name", "Ash");
  });

  std::unique_ptr<KeyValueStore> store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("level"), 2);
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
  EXPECT_EQ(store->GetString("name"), "Ash");
}

TEST_F(KeyValueStoreTest, ATransactionIsKeptWholeOrNotAtAllWhenTheProcessIsKilled) {
  // The order matters: the second pass leaves "AK-47" in the file, so with the passes swapped the
  // one killed inside would find the key already there.
  for (const bool killedInside : {true, false}) {
    SCOPED_TRACE(killedInside ? "killed inside the transaction" : "killed after it returned");
    {
      std::unique_ptr<KeyValueStore> store = OpenStore();
      ASSERT_NE(store, nullptr);
      // Each pass starts again from 100, so a reading of 40 can only come from that pass's own
      // transaction.
      store->SetInt("cash", 100);
    }
    RunAndKill([this, killedInside] {
      Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(StorePath());
      KeyValueStore* store = opened ? opened.Value().get() : nullptr;
      return store != nullptr && store->Transaction([store, killedInside] {
        store->SetInt("cash", 40);
        store->SetInt("AK-47", 1);
        if (killedInside) {
          // SIGKILL cannot be caught, so no destructor or rollback runs. The unfinished
          // transaction has to be discarded when the file is next opened.
          std::raise(SIGKILL);
        }
      });
    });
    std::unique_ptr<KeyValueStore> store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("cash"), killedInside ? 100 : 40);
    EXPECT_EQ(store->HasKey("AK-47"), !killedInside);
  }
}

TEST_F(KeyValueStoreTest, AFailedSetUndoesTheWholeTransactionAndSaysSoOnce) {
  std::unique_ptr<KeyValueStore> store = OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("cash", 100));
  LogCapture log;
  int cashSeenInside = 0;
  // These two flags start at the opposite of the expected result, so a lambda that never ran would
  // fail the checks.
  bool laterSetTaken = true;
  bool innerCommitted = true;

  const bool committed = store->Transaction([&] {
    store->SetInt("cash", 40);
    cashSeenInside = store->GetInt("cash");
    innerCommitted = store->Transaction([&] {
      store->SetInt("AK-47", 1);
      // NaN is refused, and that one failure has to undo the outer transaction too, including the
      // sets made before it.
      store->SetFloat("sensitivity", std::numeric_limits<float>::quiet_NaN());
    });
    laterSetTaken = store->SetInt("selectedWeapon", 3);
  });

  EXPECT_FALSE(committed);
  EXPECT_FALSE(innerCommitted) << "a transaction inside another shares its fate";
  EXPECT_FALSE(laterSetTaken) << "sets after the failure are skipped";
  EXPECT_EQ(cashSeenInside, 40) << "reads inside see the sets made so far";
  // Although 40 was visible inside, the value from before the transaction is back.
  EXPECT_EQ(store->GetInt("cash"), 100);
  EXPECT_FALSE(store->HasKey("AK-47"));
  EXPECT_FALSE(store->HasKey("selectedWeapon"));
  // The skipped set and the two failed transactions must not add lines of their own.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(store->Transaction([&] { store->SetInt("cash", 40); })) << "the store goes on";
  EXPECT_EQ(store->GetInt("cash"), 40);
}

TEST_F(KeyValueStoreTest, ATransactionDoesNotRunWhileAnotherWriterHoldsTheFile) {
  std::unique_ptr<KeyValueStore> store = OpenStore();
  ASSERT_NE(store, nullptr);
  RawDatabase other(StorePath());
  other.Execute("BEGIN EXCLUSIVE");
  LogCapture log;
  // Shows whether the body was entered at all: the write lock has to be won before the body runs,
  // so its side effects cannot happen for a transaction that is bound to fail.
  bool ran = false;

  EXPECT_FALSE(store->Transaction([&] { ran = true; }));  // after the busy timeout

  other.Execute("ROLLBACK");
  EXPECT_FALSE(ran);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(KeyValueStoreTest, AReadOnlyFileIsPlayedFromMemoryAndSaysSoOnce) {
  // Characters that mean something in a URI, which SQLite is given for such a file.
  const fs::path saves = folder_ / "saves %41?#";
  const fs::path file = saves / "store.db";
  fs::create_directory(saves);
  {
    Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);
    ASSERT_TRUE(opened) << opened.Error();
    opened.Value()->SetInt("coins", 10);
  }
  const std::string savedBytes = ReadBytes(file);
  constexpr fs::perms kReadOnly =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Set only after the store above is closed, since that store had to write.
  fs::permissions(file, kReadOnly);

  for (const bool folderWritable : {true, false}) {
    SCOPED_TRACE(folderWritable ? "in a writable folder" : "in a read-only folder");
    // The execute bits stay on in the read-only case, because without them the folder could not be
    // entered and the file could not be reached.
    fs::permissions(saves, folderWritable ? fs::perms::all
                                          : kReadOnly | fs::perms::owner_exec |
                                                fs::perms::group_exec | fs::perms::others_exec);
    // Permission bits do not bind root, hence the unprivileged run. The outcome comes back as
    // text, empty for success, and is checked out here.
    const std::string failure = RunUnprivileged([&file]() -> std::string {
      LogCapture log;
      Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);
      if (!opened) {
        return opened.Error();
      }
      KeyValueStore& store = *opened.Value();
      if (store.GetInt("coins") != 10) {
        return "the stored value was not read";
      }
      // Sets and transactions report success and can be read back, although nothing reaches the
      // file.
      if (!store.SetInt("coins", 20) || !store.Transaction([&] { store.SetInt("gold", 5); }) ||
          store.GetInt("coins") != 20 || store.GetInt("gold") != 5) {
        return "sets do not last while the store is open";
      }
      const std::vector<std::string> lines = log.Lines();
      // One warning is expected for the whole session, even though several sets were made.
      if (lines.size() != 1 || lines[0].find("progress cannot be saved") == std::string::npos) {
        return "expected one warning, got " + std::to_string(lines.size()) +
               " lines: " + (lines.empty() ? "" : lines[0]);
      }
      return "";
    });
    // Gives the owner full access again before the folder is listed below and before the next
    // pass.
    fs::permissions(saves, fs::perms::owner_all);

    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadBytes(file), savedBytes) << "the file is left as it was";
    // A read-only -shm left behind would keep the store read-only once the file is writable.
    EXPECT_EQ(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), 1)
        << "nothing is left beside the file";
  }
}

TEST_F(KeyValueStoreTest, FailsWhenTheFolderCannotBeWritten) {
  // Root ignores permission bits, but nothing can create a file below a regular file.
  WriteBytes(folder_ / "file", "not a folder");
  // Here "file" is a regular file used as if it were a folder, which fails for every user.
  const fs::path file = folder_ / "file" / "store.db";
  LogCapture log;

  Result<std::unique_ptr<KeyValueStore>> opened = KeyValueStore::Open(file);

  ASSERT_FALSE(opened);
  EXPECT_NE(opened.Error().find(file.string()), std::string::npos) << opened.Error();
  // The system's own reason has to reach the caller along with the path.
  EXPECT_NE(opened.Error().find("Not a directory"), std::string::npos) << opened.Error();
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(KeyValueStoreTest, SetFailsAndKeepsTheOldValueWhileAnotherWriterHoldsTheFile) {
  std::unique_ptr<KeyValueStore> store = OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("coins", 10));
  RawDatabase other(StorePath());
  // In WAL mode this shuts out other writers but not readers.
  other.Execute("BEGIN EXCLUSIVE");
  LogCapture log;

  EXPECT_FALSE(store->SetInt("coins", 20));  // after the busy timeout

  other.Execute("ROLLBACK");
  EXPECT_EQ(store->GetInt("coins"), 10);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The log line has to name the key whose value was not saved.
  EXPECT_NE(log.Lines()[0].find("coins"), std::string::npos) << log.Lines()[0];
}

TEST_F(KeyValueStoreTest, RefusesNaN) {
  std::unique_ptr<KeyValueStore> store = OpenStore();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetFloat("sensitivity", 2.0f));
  LogCapture log;

  // SQLite stores a NaN as NULL, so letting it through would replace the 2.0 with a value that is
  // no longer a float.
  EXPECT_FALSE(store->SetFloat("sensitivity", std::numeric_limits<float>::quiet_NaN()));

  EXPECT_EQ(store->GetFloat("sensitivity"), 2.0f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
