#include "platform/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/Log.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// The kind is checked by comparisons: SQLite checks an IN list of three or more by building a
// temporary index of it, on every write.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'text'), "
    "value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// How long a statement waits for another connection's lock: a reader (`prefs get` while a game
// runs) may meet the writer's commit or checkpoint, which is over in milliseconds.
constexpr int kBusyTimeoutMs = 2000;

std::string Named(const fs::path& file) { return "preference store '" + file.string() + "'"; }

std::string ErrorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

std::string OpenDatabase(const fs::path& file, int flags, SqliteDatabase& db) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return rc == SQLITE_OK ? "" : ErrorOf(raw);
}

SqliteStatement PrepareStatement(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return SqliteStatement(raw);
}

bool PrepareInto(sqlite3* db, const char* sql, SqliteStatement& statement) {
  statement = PrepareStatement(db, sql);
  return statement != nullptr;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

// The first column of the first row, or nothing when the statement fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  SqliteStatement statement = PrepareStatement(db, sql);
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return ColumnText(statement.get(), 0);
}

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *i);
  if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *f);
  return BindText(statement, index, std::get<std::string>(value));
}

std::optional<PrefValue> ReadInt(sqlite3_stmt* row, int column) {
  if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 value = sqlite3_column_int64(row, column);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<PrefValue> ReadFloat(sqlite3_stmt* row, int column) {
  int type = sqlite3_column_type(row, column);
  // SQLite keeps a NaN as NULL.
  if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (type != SQLITE_FLOAT) return std::nullopt;
  return static_cast<float>(sqlite3_column_double(row, column));
}

std::optional<PrefValue> ReadText(sqlite3_stmt* row, int column) {
  if (sqlite3_column_type(row, column) != SQLITE_TEXT) return std::nullopt;
  return ColumnText(row, column);
}

// The value of a row (key, kind, value), or nothing when it does not fit its kind.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
  std::optional<PrefKind> kind = ParsePrefKind(ColumnText(row, 1));
  if (!kind) return std::nullopt;
  switch (*kind) {
    case PrefKind::Int: return ReadInt(row, 2);
    case PrefKind::Float: return ReadFloat(row, 2);
    case PrefKind::Text: return ReadText(row, 2);
  }
  return std::nullopt;
}

bool Exists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

bool IsEmptyFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
}

std::string CreateParentFolder(const fs::path& file) {
  std::error_code ec;
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
  return ec ? "cannot create the folder of " + Named(file) + ": " + ec.message() : "";
}

// Every SQLite database starts with these 16 bytes.
bool StartsAsDatabase(const fs::path& file) {
  constexpr char kMagic[] = "SQLite format 3";
  char head[sizeof kMagic] = {};
  std::ifstream in(file, std::ios::binary);
  return in.read(head, sizeof head) && std::equal(head, head + sizeof head, kMagic);
}

// Why the file, or the folder its journal goes in, cannot be written; empty when both can.
std::string ReadOnlyReason(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (access(file.c_str(), W_OK) != 0) return Named(file) + " is read-only (" + std::strerror(errno) + ")";
  if (access(folder.c_str(), W_OK) != 0)
    return Named(file) + " is in a read-only folder (" + std::strerror(errno) + "); its journal cannot be written";
  return "";
}

// A failure to read the file at all, as opposed to a file that reads as something damaged.
bool IsAccessError(sqlite3* db) {
  const int code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
  return code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_READONLY || code == SQLITE_IOERR ||
         code == SQLITE_NOMEM || code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The URI of a read-only connection. A WAL database with no -wal and -shm beside it has no
// writer and nothing outside the file; a plain read-only connection would still create both, so
// it is opened as immutable, which writes nothing at all.
std::string ReadOnlyUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      uri += escape;
    }
  }
  const bool sidecars = Exists(file.string() + "-wal") || Exists(file.string() + "-shm");
  return uri + (sidecars ? "?mode=ro" : "?mode=ro&immutable=1");
}

std::string OpenReadOnly(const fs::path& file, SqliteDatabase& db) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(ReadOnlyUri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  db.reset(raw);
  return rc == SQLITE_OK ? "" : "cannot read " + Named(file) + ": " + ErrorOf(raw);
}

}  // namespace

void SqliteDeleter::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePrefsStore::SqlitePrefsStore(fs::path file, SqliteDatabase db, Access access)
    : file_(std::move(file)), access_(access), db_(std::move(db)) {}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const fs::path& file, Access access) {
  const bool readOnly = access == Access::ReadOnly;
  if (readOnly && (!Exists(file) || IsEmptyFile(file)))
    return {std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(file, nullptr, access)), ""};
  std::string error = Exists(file) ? CheckExistingFile(file, access) : CreateParentFolder(file);
  SqliteDatabase db;
  if (error.empty()) error = Connect(file, access, db);
  if (!error.empty()) return {nullptr, error};
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, std::move(db), access));
  error = readOnly ? store->Load() : store->Start();
  if (!error.empty()) return {nullptr, error};
  return {std::move(store), ""};
}

// A file that is refused is left as it was found, and nothing is made beside it.
std::string SqlitePrefsStore::CheckExistingFile(const fs::path& file, Access access) {
  if (!IsEmptyFile(file) && !StartsAsDatabase(file))
    return Named(file) + " is damaged or not a preference store (it does not start as a database); it was left "
           "unchanged";
  if (access == Access::ReadWrite)
    if (std::string reason = ReadOnlyReason(file); !reason.empty()) return reason + "; it was left unchanged";
  return Inspect(file, access);
}

// Runs before anything could write to the file: switching to WAL alone rewrites its header. The
// table must be ours, with our columns, and take our statements.
std::string SqlitePrefsStore::Inspect(const fs::path& file, Access access) {
  if (access == Access::ReadWrite && IsEmptyFile(file)) return "";
  SqliteDatabase db;
  if (std::string error = OpenReadOnly(file, db); !error.empty()) return error;
  std::optional<std::string> integrity = QueryText(db.get(), "PRAGMA integrity_check");
  if (!integrity && IsAccessError(db.get()))
    return "cannot read " + Named(file) + " (" + ErrorOf(db.get()) + "); it was left unchanged";
  if (integrity != "ok")
    return Named(file) + " is damaged or unreadable (" + integrity.value_or(ErrorOf(db.get())) +
           "); it was left unchanged";
  // An empty database is ours to fill; one with other tables belongs to something else.
  if (QueryText(db.get(), "SELECT count(*) FROM sqlite_schema") == "0") return "";
  const bool ours = QueryText(db.get(), "SELECT type FROM sqlite_schema WHERE name = 'prefs'") == "table" &&
                    QueryText(db.get(),
                              "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key', 'kind', 'value')") ==
                        "3" &&
                    PrepareStatement(db.get(), kSelectAll) && PrepareStatement(db.get(), kUpsert) &&
                    PrepareStatement(db.get(), kDelete);
  if (!ours) return Named(file) + " is a database without a preference table; it was left unchanged";
  return "";
}

std::string SqlitePrefsStore::Connect(const fs::path& file, Access access, SqliteDatabase& db) {
  if (access == Access::ReadOnly) return OpenReadOnly(file, db);
  if (std::string error = OpenDatabase(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db); !error.empty())
    return "cannot open " + Named(file) + ": " + error;
  // SQLite quietly falls back to reading when the file is write-protected.
  if (sqlite3_db_readonly(db.get(), "main") == 1) return Named(file) + " is read-only";
  return "";
}

// synchronous=NORMAL: in WAL mode a commit is then one write() into the WAL, which the kernel
// keeps through a crash or kill of the process; only a power cut or kernel crash can drop the
// last commits, and even then the file stays consistent.
std::string SqlitePrefsStore::Start() {
  sqlite3* db = db_.get();
  if (QueryText(db, "PRAGMA journal_mode = WAL") != "wal") return "cannot switch " + Named(file_) + " to WAL: " + ErrorOf(db);
  bool ready = Execute(db, "PRAGMA synchronous = NORMAL") && Execute(db, kCreateTable) &&
               PrepareInto(db, kUpsert, upsert_) && PrepareInto(db, kDelete, delete_) &&
               PrepareInto(db, kDeleteAll, deleteAll_);
  if (!ready) return "cannot set up " + Named(file_) + ": " + ErrorOf(db);
  return Load();
}

std::string SqlitePrefsStore::Load() {
  SqliteStatement select = PrepareStatement(db_.get(), kSelectAll);
  int rc = select ? sqlite3_step(select.get()) : SQLITE_ERROR;
  for (; rc == SQLITE_ROW; rc = sqlite3_step(select.get())) LoadRow(select.get());
  // A database that is ours to fill has no table yet: it reads as empty.
  if (!select && access_ == Access::ReadOnly && QueryText(db_.get(), "SELECT count(*) FROM sqlite_schema") == "0")
    return "";
  return rc == SQLITE_DONE ? "" : "cannot read " + Named(file_) + ": " + ErrorOf(db_.get());
}

void SqlitePrefsStore::LoadRow(sqlite3_stmt* row) {
  std::string key = ColumnText(row, 0);
  std::optional<PrefValue> value = ReadValue(row);
  if (value)
    cache_.Set(key, std::move(*value));
  else
    Log::Error(Named(file_) + ": skipped \"" + key + "\", its value does not fit its kind");
}

const PrefValue* SqlitePrefsStore::Find(const std::string& key) const { return cache_.Find(key); }

std::vector<PrefEntry> SqlitePrefsStore::Entries() const { return cache_.Entries(); }

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
  if (!Writable("Set", key)) return;
  cache_.Set(key, std::move(value));
  unsaved_.insert(key);
  Save("save", &key);
}

void SqlitePrefsStore::SetAll(const std::vector<PrefEntry>& entries) {
  if (entries.empty() || !Writable("SetAll", entries.front().key)) return;
  for (const PrefEntry& entry : entries) {
    cache_.Set(entry.key, entry.value);
    unsaved_.insert(entry.key);
  }
  Save(("save " + std::to_string(entries.size()) + " values").c_str());
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
  if (!Writable("DeleteKey", key)) return;
  cache_.DeleteKey(key);
  unsaved_.insert(key);
  Save("delete", &key);
}

void SqlitePrefsStore::DeleteAll() {
  if (!Writable("DeleteAll", "")) return;
  cache_.DeleteAll();
  unsaved_.clear();
  unsavedDeleteAll_ = true;
  Save("delete every key");
}

std::size_t SqlitePrefsStore::Flush() {
  if (!unsaved_.empty() || unsavedDeleteAll_) Save("save the writes still unsaved");
  return unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0);
}

bool SqlitePrefsStore::Writable(const char* call, const std::string& what) {
  if (access_ == Access::ReadWrite) return true;
  Log::Error(std::string(call) + (what.empty() ? "" : " \"" + what + "\"") + " refused: " + Named(file_) +
             " is open for reading only");
  return false;
}

// What the disk refused before goes with this write, in the same transaction, so that the file
// never holds a mix that the game did not see.
void SqlitePrefsStore::Save(const char* action, const std::string* key) {
  sqlite3* db = db_.get();
  const bool batch = unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0) > 1;
  failure_.clear();
  bool done = !batch || Execute(db, "BEGIN IMMEDIATE");
  if (done && unsavedDeleteAll_) done = Step(deleteAll_.get(), true);
  for (auto it = unsaved_.begin(); done && it != unsaved_.end(); ++it) done = Write(*it);
  if (done && batch) done = Execute(db, "COMMIT");
  if (done) {
    unsaved_.clear();
    unsavedDeleteAll_ = false;
    return;
  }
  const std::string reason = failure_.empty() ? ErrorOf(db) : failure_;
  if (batch) Execute(db, "ROLLBACK");
  const std::size_t waiting = unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0);
  const std::string what = std::string(action) + (key ? " \"" + *key + "\"" : "");
  Log::Error("could not " + what + " in " + Named(file_) + ": " + reason + "; " + std::to_string(waiting) +
             " write" + (waiting == 1 ? "" : "s") + " not saved, tried again with the next");
}

bool SqlitePrefsStore::Write(const std::string& key) {
  const PrefValue* value = cache_.Find(key);
  if (!value) return Step(delete_.get(), BindText(delete_.get(), 1, key) == SQLITE_OK);
  sqlite3_stmt* upsert = upsert_.get();
  const bool bound = BindText(upsert, 1, key) == SQLITE_OK &&
                     sqlite3_bind_text(upsert, 2, PrefKindName(KindOf(*value)), -1, SQLITE_STATIC) == SQLITE_OK &&
                     BindValue(upsert, 3, *value) == SQLITE_OK;
  return Step(upsert, bound);
}

// Steps a write statement: in autocommit mode, when it returns true the change is committed.
bool SqlitePrefsStore::Step(sqlite3_stmt* statement, bool bound) {
  const bool done = bound && sqlite3_step(statement) == SQLITE_DONE;
  if (!done) failure_ = ErrorOf(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

}  // namespace kestrel
