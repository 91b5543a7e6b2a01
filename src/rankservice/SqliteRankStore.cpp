/*
 * Keeps players and their ranks in one SQLite file over a single shared connection. Public calls
 * hold mutex_, which guards the cached statements and keeps one thread's work out of another's
 * transaction. Writes change the player row and, through Count, the tables of totals and buckets
 * in the same transaction; places are summed from those tables, while the top lists come from the
 * indexed player rows. Prepare hands out reusable statements, and Bound resets them after use.
 */
#include "rankservice/SqliteRankStore.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>

#include "rankservice/RankToken.h"

namespace kestrel::ranks {

namespace {

// Both indexes follow the ORDER BY of the top queries, so a LIMIT reads the first entries without
// sorting all players. IF NOT EXISTS lets an existing file keep its data.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, flag INTEGER NOT NULL,
  kills INTEGER NOT NULL, headshots INTEGER NOT NULL, token_hash TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS players_by_kills ON players(kills DESC, id);
CREATE INDEX IF NOT EXISTS players_by_headshots ON players(headshots DESC, id);
CREATE TABLE IF NOT EXISTS kill_totals(total INTEGER PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS headshot_totals(total INTEGER PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS kill_buckets(bucket INTEGER PRIMARY KEY, players INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS headshot_buckets(bucket INTEGER PRIMARY KEY, players INTEGER NOT NULL);
)";

// A statement that is reset when it goes, so that it can be used again.
class Bound {
 public:
  // The statement is shared through the cache, so two Bound objects for the same SQL must not be
  // alive at once: the second would rebind or reset the first.
  explicit Bound(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Bound() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Bound& Int(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Bound& Text(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // step.
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool Row() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    return false;
  }
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string ColumnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // The length is asked for after the text, so it is the size of the converted value.
    return text ? std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  StoredPlayer Player() const {
    // Queries read through this must select id, name, flag, kills and headshots in this order.
    return StoredPlayer{ColumnInt(0), Submission{ColumnText(1), int(ColumnInt(2)), ColumnInt(3), ColumnInt(4)}};
  }

 private:
  sqlite3_stmt* stmt_;
};

// Rolled back unless committed.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, so Update cannot read a row and then fail to turn
  // its read lock into a write lock.
  explicit Transaction(sqlite3* db) : db_(db) { Run("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Run("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    done_ = true;
  }

 private:
  void Run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  bool done_ = false;
};

}  // namespace

// The statements of one board. A place counts the players above a total from two small tables:
// how many hold each total, and how many each bucket of 1024 totals holds, so that it sums the
// buckets above and the totals above within its own bucket, at most about a thousand rows.
struct SqliteRankStore::BoardSql {
  const char* countTotal;
  const char* countBucket;
  const char* top;
  const char* place;
};

// The division is integral. For total 5000 the bucket is 4, covering 4096 to 5119: the place query
// adds buckets above 4 to totals 5001 to 5119. With others at 6000 (bucket 5), 5050 and 5000, that
// is 1 + 1, so place 3. COALESCE is needed because SUM over no rows is NULL, which would make the
// whole sum NULL.
const SqliteRankStore::BoardSql SqliteRankStore::kKillsSql{
    "INSERT INTO kill_totals(total, players) VALUES(?1, ?2) ON CONFLICT(total) DO UPDATE SET players = players + ?2",
    "INSERT INTO kill_buckets(bucket, players) VALUES(?1 / 1024, ?2) "
    "ON CONFLICT(bucket) DO UPDATE SET players = players + ?2",
    "SELECT id, name, flag, kills, headshots FROM players ORDER BY kills DESC, id LIMIT ?1",
    "SELECT (SELECT COALESCE(SUM(players), 0) FROM kill_buckets WHERE bucket > ?1 / 1024) + "
    "(SELECT COALESCE(SUM(players), 0) FROM kill_totals WHERE total > ?1 AND total < (?1 / 1024 + 1) * 1024)"};
const SqliteRankStore::BoardSql SqliteRankStore::kHeadshotsSql{
    "INSERT INTO headshot_totals(total, players) VALUES(?1, ?2) "
    "ON CONFLICT(total) DO UPDATE SET players = players + ?2",
    "INSERT INTO headshot_buckets(bucket, players) VALUES(?1 / 1024, ?2) "
    "ON CONFLICT(bucket) DO UPDATE SET players = players + ?2",
    "SELECT id, name, flag, kills, headshots FROM players ORDER BY headshots DESC, id LIMIT ?1",
    "SELECT (SELECT COALESCE(SUM(players), 0) FROM headshot_buckets WHERE bucket > ?1 / 1024) + "
    "(SELECT COALESCE(SUM(players), 0) FROM headshot_totals WHERE total > ?1 AND total < (?1 / 1024 + 1) * 1024)"};

std::unique_ptr<SqliteRankStore> SqliteRankStore::Open(const std::string& file, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns the connection from here, so a failure below closes it through the destructor.
  // A file that is no database is typically noticed only by these statements, since opening does
  // not read it.
  std::unique_ptr<SqliteRankStore> store(new SqliteRankStore(db));
  try {
    store->Exec("PRAGMA journal_mode=WAL");
    // In WAL mode a committed transaction is in the file before COMMIT returns; NORMAL leaves
    // only the fsync of the log to the system, which a killed process cannot lose.
    store->Exec("PRAGMA synchronous=NORMAL");
    store->Exec("PRAGMA busy_timeout=5000");
    store->Exec(kSchema);
  } catch (const std::exception& e) {
    error = file + " is not a rank store: " + e.what();
    return nullptr;
  }
  return store;
}

SqliteRankStore::~SqliteRankStore() {
  // Statements must be finalized first, because sqlite3_close refuses to close a connection that
  // still has any.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

void SqliteRankStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw std::runtime_error(reason);
  }
}

// Each statement is prepared once and reused; callers hold the mutex.
sqlite3_stmt* SqliteRankStore::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  statements_.emplace(sql, stmt);
  return stmt;
}

// Adds change to the count of one total and of its bucket. A change of -1 relies on the rows
// existing from when the old total was counted; a row that drops to 0 stays and adds nothing to a
// place.
void SqliteRankStore::Count(const BoardSql& board, std::int64_t total, int change) {
  Bound(Prepare(board.countTotal)).Int(1, total).Int(2, change).Row();
  Bound(Prepare(board.countBucket)).Int(1, total).Int(2, change).Row();
}

std::int64_t SqliteRankStore::Register(const Submission& totals, const std::string& tokenHash) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Declared after the lock, so it is destroyed first and a rollback still happens under the
  // mutex.
  Transaction transaction(db_);
  Bound(Prepare("INSERT INTO players(name, flag, kills, headshots, token_hash) VALUES(?1, ?2, ?3, ?4, ?5)"))
      .Text(1, totals.name).Int(2, totals.flag).Int(3, totals.kills).Int(4, totals.headshots).Text(5, tokenHash)
      .Row();
  // Must be read before Count, whose inserts into the counter tables can replace the connection's
  // last rowid.
  const std::int64_t id = sqlite3_last_insert_rowid(db_);
  Count(kKillsSql, totals.kills, 1);
  Count(kHeadshotsSql, totals.headshots, 1);
  transaction.Commit();
  return id;
}

void SqliteRankStore::Import(const std::vector<Submission>& players) {
  std::lock_guard<std::mutex> lock(mutex_);
  // One transaction spans the whole import, so a failure stores none of the players.
  Transaction transaction(db_);
  for (const Submission& totals : players) {
    Bound(Prepare("INSERT INTO players(name, flag, kills, headshots, token_hash) VALUES(?1, ?2, ?3, ?4, '')"))
        .Text(1, totals.name).Int(2, totals.flag).Int(3, totals.kills).Int(4, totals.headshots).Row();
    Count(kKillsSql, totals.kills, 1);
    Count(kHeadshotsSql, totals.headshots, 1);
  }
  transaction.Commit();
}

UpdateOutcome SqliteRankStore::Update(std::int64_t id, const std::string& tokenHash, const Submission& totals) {
  std::lock_guard<std::mutex> lock(mutex_);
  Transaction transaction(db_);
  std::int64_t kills = 0, headshots = 0;
  {
    // The values are copied out before the block ends, since resetting the statement discards its
    // row. The early returns leave the transaction uncommitted, so it is rolled back.
    Bound find(Prepare("SELECT kills, headshots, token_hash FROM players WHERE id = ?1"));
    if (!find.Int(1, id).Row()) return UpdateOutcome::UnknownPlayer;
    if (!SameHash(find.ColumnText(2), tokenHash)) return UpdateOutcome::WrongToken;
    kills = find.ColumnInt(0);
    headshots = find.ColumnInt(1);
  }
  if (totals.kills < kills || totals.headshots < headshots) return UpdateOutcome::Decreasing;
  Bound(Prepare("UPDATE players SET name = ?2, flag = ?3, kills = ?4, headshots = ?5 WHERE id = ?1"))
      .Int(1, id).Text(2, totals.name).Int(3, totals.flag).Int(4, totals.kills).Int(5, totals.headshots).Row();
  // The player moves from the old total to the new one: from 10 to 12, the count at 10 loses one
  // and that at 12 gains one. An unchanged total needs no writes.
  if (totals.kills != kills) {
    Count(kKillsSql, kills, -1);
    Count(kKillsSql, totals.kills, 1);
  }
  if (totals.headshots != headshots) {
    Count(kHeadshotsSql, headshots, -1);
    Count(kHeadshotsSql, totals.headshots, 1);
  }
  transaction.Commit();
  return UpdateOutcome::Updated;
}

std::vector<StoredPlayer> SqliteRankStore::TopBy(const BoardSql& board, int limit) {
  std::vector<StoredPlayer> players;
  Bound top(Prepare(board.top));
  top.Int(1, limit);
  while (top.Row()) players.push_back(top.Player());
  return players;
}

Boards SqliteRankStore::Top(int limit) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Boards{TopBy(kKillsSql, limit), TopBy(kHeadshotsSql, limit)};
}

std::optional<StoredPlayer> SqliteRankStore::Find(std::int64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Bound find(Prepare("SELECT id, name, flag, kills, headshots FROM players WHERE id = ?1"));
  if (!find.Int(1, id).Row()) return std::nullopt;
  return find.Player();
}

std::int64_t SqliteRankStore::PlaceOf(const BoardSql& board, std::int64_t total) {
  Bound place(Prepare(board.place));
  // The query has no outer FROM, so it yields exactly one row, even with no players.
  place.Int(1, total).Row();
  return place.ColumnInt(0) + 1;
}

Places SqliteRankStore::PlacesOf(const StoredPlayer& player) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Places{PlaceOf(kKillsSql, player.totals.kills), PlaceOf(kHeadshotsSql, player.totals.headshots)};
}

std::string SqliteRankStore::Check() {
  std::lock_guard<std::mutex> lock(mutex_);
  Bound check(Prepare("PRAGMA integrity_check"));
  std::string result;
  while (check.Row()) result += (result.empty() ? "" : "; ") + check.ColumnText(0);
  // SQLite reports a sound file as the single row "ok", which becomes the empty string; problem
  // rows are joined with "; ".
  return result == "ok" ? std::string() : result;
}

}  // namespace kestrel::ranks
