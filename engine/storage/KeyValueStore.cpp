#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/SetAside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// In WAL mode each set is its own committed transaction appended to the log. NORMAL hands
// the log to the OS without an fsync: a killed or crashed game keeps every value (the OS
// still writes its page cache), a power cut may lose the last few. FULL fsyncs on every
// commit. Measured with bench/StoreBench.cpp on the ext4 dev machine, FULL took a median of
// ~150 µs per set, three times the 50 µs budget, and NORMAL ~16-20 µs.
constexpr const char* kSynchronousMode = "NORMAL";

// Long enough to ride out another connection's checkpoint, short enough not to stall a frame
// for long when something else holds the file.
constexpr int kBusyTimeoutMilliseconds = 1000;

// No affinity on value, so each row keeps the storage class it was bound with: that class
// (INTEGER, REAL, TEXT) is the value's kind.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* kTableShape =
    "SELECT m.type, p.name, p.type, p.pk FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
    "WHERE m.name = 'kv' ORDER BY p.cid";

// The columns of kTableShape's rows for a table made by kCreateTable.
struct ExpectedColumn {
  const char* name;
  const char* type;
  int primaryKey;
};
constexpr ExpectedColumn kExpectedColumns[] = {{"key", "TEXT", 1}, {"value", "", 0}};

struct CloseDatabase {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Why a store could not be started. A damaged file is set aside and replaced; any other
// problem (no permission, locked, disk full) leaves the file alone, because it holds the
// player's progress and may well be fine.
struct Problem {
  bool damaged = false;
  std::string reason;
};

std::optional<Problem> CheckCode(sqlite3* database, int code) {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) {
    return std::nullopt;
  }
  const int primary = code & 0xff;
  return Problem{primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT, sqlite3_errmsg(database)};
}

// Resets a reused statement and drops its bindings, which point into the caller's buffers.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// SQLite binds a null pointer as NULL, which an empty string_view may carry.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "",
                             text.size(), SQLITE_STATIC, SQLITE_UTF8);
}
int BindValue(sqlite3_stmt* statement, int index, int value) {
  return sqlite3_bind_int(statement, index, value);
}
int BindValue(sqlite3_stmt* statement, int index, float value) {
  return sqlite3_bind_double(statement, index, value);
}
int BindValue(sqlite3_stmt* statement, int index, std::string_view value) {
  return BindText(statement, index, value);
}

// Values that SetInt and SetFloat did not write (another program's) may not fit; clamp
// rather than wrap or overflow.
int NarrowToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
float NarrowToFloat(double value) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isfinite(value) && std::abs(value) > kLargest) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return value > 0 ? kInfinity : -kInfinity;
  }
  return static_cast<float>(value);
}

// A URI naming the file for SQLite, which then reads it as a file that cannot change.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = file.is_absolute() ? "file://" : "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

class KeyValueStore::Database {
 public:
  // monostate stands for a value of a kind the store never writes (NULL, BLOB).
  using Stored = std::variant<std::monostate, std::int64_t, double, std::string>;

  explicit Database(fs::path file) : file_(std::move(file)) {}

  // Opens and readies the file; on a problem the connection is closed again without
  // touching the file, so a damaged one can be moved aside as it was.
  std::optional<Problem> Start() {
    std::optional<Problem> problem = Connect();
    // SQLite opens a file it may not write read-only, and every set would then fail: the
    // store reads it into memory instead.
    const bool readOnly = !problem && sqlite3_db_readonly(database_.get(), "main") == 1;
    if (readOnly) {
      problem = ReconnectReadOnly();
    }
    if (!problem) {
      problem = CheckContents();
    }
    if (!problem && readOnly) {
      problem = CopyIntoMemory();
    }
    if (!problem) {
      problem = Configure();
    }
    if (!problem) {
      problem = PrepareStatements();
    }
    if (problem) {
      Abandon();
    }
    return problem;
  }

  // A store whose file is read-only runs on a copy in memory: its sets last until it closes.
  bool SavesToDisk() const { return !inMemory_; }

  // nullopt when the key has no row, or the read failed (logged): either reads as missing.
  // The game reads some keys every frame, and a read from the file takes its locks: a value
  // once read, or set here, is kept in memory. This connection is the file's only writer
  // while the store is open, so the copy stays true.
  std::optional<Stored> Find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const auto known = known_.find(key); known != known_.end()) {
      return known->second;
    }
    std::optional<Stored> found = Select(key);
    if (found || lastReadSucceeded_) {
      known_.emplace(std::string(key), found);
    }
    return found;
  }

  template <typename T>
  bool Write(std::string_view key, T value) {
    std::lock_guard lock(mutex_);
    if (inTransaction_ && transactionFailed_) {
      return false;  // it will be rolled back whole; the first failure has said why
    }
    StatementUse use(upsert_.get());
    int code = BindText(upsert_.get(), 1, key);
    if (code == SQLITE_OK) {
      code = BindValue(upsert_.get(), 2, value);
    }
    if (code == SQLITE_OK) {
      code = sqlite3_step(upsert_.get());
    }
    if (code != SQLITE_DONE) {
      return Refuse(key, sqlite3_errmsg(database_.get()));
    }
    // Read back as the file holds it (a float as a double, text as its own copy).
    known_.erase(std::string(key));
    return true;
  }

 private:
  // nullopt when the key has no row, or the read failed (logged, and not remembered).
  std::optional<Stored> Select(std::string_view key) const {
    lastReadSucceeded_ = true;
    StatementUse use(select_.get());
    int code = BindText(select_.get(), 1, key);
    if (code == SQLITE_OK) {
      code = sqlite3_step(select_.get());
    }
    if (code == SQLITE_ROW) {
      return Column(select_.get(), 0);
    }
    if (code != SQLITE_DONE) {
      lastReadSucceeded_ = false;
      Log::Error("cannot read the key '{}' from the store {}: {}", key, file_.string(),
                 sqlite3_errmsg(database_.get()));
    }
    return std::nullopt;
  }

 public:
  // Logs why the key was not saved (once per transaction) and fails the transaction it is in.
  bool Refuse(std::string_view key, std::string_view reason) {
    std::lock_guard lock(mutex_);
    if (!(inTransaction_ && transactionFailed_)) {
      Log::Error("cannot save the key '{}' in the store {}: {}", key, file_.string(), reason);
    }
    transactionFailed_ = inTransaction_;
    return false;
  }

  // Holds the lock throughout, so other threads' sets wait rather than join it.
  bool Transaction(const std::function<void()>& writes) {
    std::lock_guard lock(mutex_);
    if (inTransaction_) {
      writes();  // joins the enclosing transaction, which commits or rolls back for both
      return !transactionFailed_;
    }
    if (auto problem = Execute("BEGIN IMMEDIATE")) {
      Log::Error("cannot start a transaction in the store {}: {}", file_.string(), problem->reason);
      return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    writes();
    inTransaction_ = false;
    if (!transactionFailed_) {
      if (auto problem = Execute("COMMIT")) {
        Log::Error("cannot commit a transaction in the store {}: {}", file_.string(),
                   problem->reason);
        transactionFailed_ = true;
      }
    }
    // SQLite has already rolled back after some failures (a full disk, an I/O error).
    if (transactionFailed_ && sqlite3_get_autocommit(database_.get()) == 0) {
      (void)Execute("ROLLBACK");
    }
    if (transactionFailed_) {
      known_.clear();  // the values read inside may have been rolled back
    }
    return !transactionFailed_;
  }

  const fs::path& File() const { return file_; }

 private:
  static Stored Column(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
      case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
      case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
      case SQLITE_TEXT: {
        // Text first, then its length: that order keeps the pointer valid.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const auto length = static_cast<size_t>(sqlite3_column_bytes(statement, column));
        return text != nullptr ? std::string(text, length) : std::string();
      }
      default:
        return std::monostate{};
    }
  }

  std::optional<Problem> Connect() {
    inMemory_ = false;
    return Open(file_.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  }

  // Reading a file in WAL mode makes SQLite create its -wal and -shm companions with the
  // file's own mode, and a read-only -shm left behind would keep the store read-only after
  // the player makes the file writable again. Read as immutable, the file is read without
  // them; only a log that holds changes not yet in the file needs the usual way.
  std::optional<Problem> ReconnectReadOnly() {
    std::error_code unreadable;
    const uintmax_t logSize = fs::file_size(fs::path(file_) += "-wal", unreadable);
    if (!unreadable && logSize > 0) {
      return std::nullopt;
    }
    database_.reset();
    return Open(ImmutableUri(file_).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }

  std::optional<Problem> Open(const char* name, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name, &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    database_.reset(raw);
    if (code != SQLITE_OK) {
      // An open failure is never damage: the file was not even read.
      const int systemError = raw != nullptr ? sqlite3_system_errno(raw) : 0;
      std::string reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
      if (systemError != 0) {
        reason += fmt::format(" ({})", std::strerror(systemError));
      }
      return Problem{false, std::move(reason)};
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    return std::nullopt;
  }

  // quick_check reads every page, so damage anywhere shows now rather than mid-game. It and
  // the shape check run before the file is switched to WAL, which would rewrite its header.
  std::optional<Problem> CheckContents() {
    StatementHandle check;
    if (auto problem = Prepare("PRAGMA quick_check", check)) {
      return problem;
    }
    const int code = sqlite3_step(check.get());
    if (auto problem = CheckCode(database_.get(), code)) {
      return problem;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (code != SQLITE_ROW || verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
      return Problem{true, fmt::format("integrity check: {}", verdict ? verdict : "no answer")};
    }
    return CheckTableShape();
  }

  // A kv table from another program would hold values this store cannot read, and writing
  // into it could destroy them. No kv table at all is fine: a fresh store creates it.
  std::optional<Problem> CheckTableShape() {
    StatementHandle shape;
    if (auto problem = Prepare(kTableShape, shape)) {
      return problem;
    }
    const Problem wrongShape{true, "its kv table has an unexpected shape"};
    size_t row = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(shape.get())) == SQLITE_ROW) {
      if (row >= std::size(kExpectedColumns) || !Matches(shape.get(), kExpectedColumns[row])) {
        return wrongShape;
      }
      ++row;
    }
    if (auto problem = CheckCode(database_.get(), code)) {
      return problem;
    }
    if (row != 0 && row != std::size(kExpectedColumns)) {
      return wrongShape;
    }
    return std::nullopt;
  }

  static bool Matches(sqlite3_stmt* shape, const ExpectedColumn& expected) {
    const auto text = [shape](int column) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(shape, column));
      return value != nullptr ? value : "";
    };
    return sqlite3_stricmp(text(0), "table") == 0 && sqlite3_stricmp(text(1), expected.name) == 0 &&
           sqlite3_stricmp(text(2), expected.type) == 0 &&
           sqlite3_column_int(shape, 3) == expected.primaryKey;
  }

  // The checked file's contents move into a database in memory, which takes its place; the
  // file itself is closed untouched.
  std::optional<Problem> CopyIntoMemory() {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    DatabaseHandle memory(raw);
    if (code != SQLITE_OK) {
      return Problem{false, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
    }
    sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", database_.get(), "main");
    if (backup == nullptr) {
      return Problem{false, sqlite3_errmsg(memory.get())};
    }
    sqlite3_backup_step(backup, -1);
    if (auto problem = CheckCode(memory.get(), sqlite3_backup_finish(backup))) {
      return problem;
    }
    database_ = std::move(memory);
    inMemory_ = true;
    return std::nullopt;
  }

  std::optional<Problem> Configure() {
    if (!inMemory_) {
      if (auto problem = UseWriteAheadLog()) {
        return problem;
      }
    }
    return Execute(kCreateTable);
  }

  std::optional<Problem> UseWriteAheadLog() {
    StatementHandle journal;
    if (auto problem = Prepare("PRAGMA journal_mode=WAL", journal)) {
      return problem;
    }
    const int code = sqlite3_step(journal.get());
    if (auto problem = CheckCode(database_.get(), code)) {
      return problem;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || sqlite3_stricmp(mode, "wal") != 0) {
      return Problem{false, "the file system does not support write-ahead logging"};
    }
    return Execute(fmt::format("PRAGMA synchronous={}", kSynchronousMode));
  }

  std::optional<Problem> PrepareStatements() {
    if (auto problem = Prepare(kSelect, select_)) {
      return problem;
    }
    return Prepare(kUpsert, upsert_);
  }

  std::optional<Problem> Prepare(const char* sql, StatementHandle& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return CheckCode(database_.get(), code);
  }

  std::optional<Problem> Execute(const std::string& sql) {
    return CheckCode(database_.get(),
                     sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr));
  }

  // Closes without the checkpoint SQLite makes on close, which would write the log into a
  // file that is about to be set aside.
  void Abandon() {
    known_.clear();
    select_.reset();
    upsert_.reset();
    if (database_) {
      sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    database_.reset();
  }

  fs::path file_;
  // Recursive: the sets and reads inside a transaction take it again.
  mutable std::recursive_mutex mutex_;
  bool inMemory_ = false;
  bool inTransaction_ = false;
  bool transactionFailed_ = false;
  mutable std::map<std::string, std::optional<Stored>, std::less<>> known_;
  mutable bool lastReadSucceeded_ = true;
  DatabaseHandle database_;  // declared before the statements so that it closes after them
  StatementHandle select_;
  StatementHandle upsert_;
};

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::Open(const fs::path& databaseFile) {
  auto database = std::make_unique<Database>(databaseFile);
  std::optional<Problem> problem = database->Start();
  if (problem && problem->damaged) {
    Result<fs::path> movedTo = SetAsideDamagedFile(databaseFile, LocalTimeNow());
    if (!movedTo) {
      problem->damaged = false;
      problem->reason += "; " + movedTo.Error();
    } else {
      Log::Warning("the store {} could not be read ({}); moved it to {} and started a fresh one",
                   databaseFile.string(), problem->reason, movedTo.Value().string());
      problem = database->Start();
    }
  }
  if (problem) {
    std::string message =
        fmt::format("cannot open the store {}: {}", databaseFile.string(), problem->reason);
    Log::Error("{}", message);
    return Result<std::unique_ptr<KeyValueStore>>::Failure(std::move(message));
  }
  if (!database->SavesToDisk()) {
    Log::Warning(
        "the store {} is read-only: progress cannot be saved, and changes last only until the "
        "program ends",
        databaseFile.string());
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Database> database) : database_(std::move(database)) {}

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(std::string_view key) const {
  const auto found = database_->Find(key);
  const auto* value = found ? std::get_if<std::int64_t>(&*found) : nullptr;
  return value != nullptr ? NarrowToInt(*value) : 0;
}

float KeyValueStore::GetFloat(std::string_view key) const {
  const auto found = database_->Find(key);
  const auto* value = found ? std::get_if<double>(&*found) : nullptr;
  return value != nullptr ? NarrowToFloat(*value) : 0.0f;
}

std::string KeyValueStore::GetString(std::string_view key) const {
  auto found = database_->Find(key);
  auto* value = found ? std::get_if<std::string>(&*found) : nullptr;
  return value != nullptr ? std::move(*value) : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return database_->Find(key).has_value();
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  return database_->Write(key, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    return database_->Refuse(key, "NaN is not a storable float");
  }
  return database_->Write(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return database_->Write(key, value);
}

bool KeyValueStore::Transaction(const std::function<void()>& writes) {
  return database_->Transaction(writes);
}

fs::path KeyValueStore::File() const {
  return database_->File();
}

}  // namespace engine
