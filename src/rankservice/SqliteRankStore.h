#pragma once
#include <map>
#include <mutex>
#include <string>

#include "rankservice/RankStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kestrel::ranks {

// The players in one SQLite file in WAL mode. The boards are read through indexes on the
// totals; a place is counted from a table of how many players hold each total, so it costs the
// number of distinct totals above it, never a walk over the players. Each write is one
// transaction, committed before the call returns: a killed service loses nothing it answered.
class SqliteRankStore : public RankStore {
 public:
  static std::unique_ptr<SqliteRankStore> Open(const std::string& file, std::string& error);
  ~SqliteRankStore() override;

  std::int64_t Register(const Submission& totals, const std::string& tokenHash) override;
  void Import(const std::vector<Submission>& players) override;
  UpdateOutcome Update(std::int64_t id, const std::string& tokenHash, const Submission& totals) override;
  Boards Top(int limit) override;
  std::optional<StoredPlayer> Find(std::int64_t id) override;
  Places PlacesOf(const StoredPlayer& player) override;
  std::string Check() override;

 private:
  explicit SqliteRankStore(sqlite3* db) : db_(db) {}
  struct BoardSql;
  static const BoardSql kKillsSql;
  static const BoardSql kHeadshotsSql;

  sqlite3_stmt* Prepare(const char* sql);
  void Exec(const char* sql);
  void Count(const BoardSql& board, std::int64_t total, int change);
  std::vector<StoredPlayer> TopBy(const BoardSql& board, int limit);
  std::int64_t PlaceOf(const BoardSql& board, std::int64_t total);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace kestrel::ranks
