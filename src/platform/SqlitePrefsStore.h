#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/MemoryPrefsStore.h"
#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kestrel {

// Closes a connection or finalizes a statement.
struct SqliteDeleter {
  void operator()(sqlite3* db) const;
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteDeleter>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteDeleter>;

// Preferences in one SQLite table (WAL journal). Every write is committed before it returns,
// so a crash or kill of the process loses nothing already written. Reads come from a map
// loaded at open and updated only once a write has been committed.
class SqlitePrefsStore : public PrefsStore {
 public:
  struct OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;  // null on failure
    std::string error;                        // names the file
  };

  // Creates the folder and the file when absent. An existing file that is damaged, is not a
  // preference store or cannot be written is reported and left exactly as it was.
  static OpenResult Open(const std::filesystem::path& file);

  const PrefValue* Find(const std::string& key) const override;
  // A failed write is logged; reads then still give what the file holds.
  void Set(const std::string& key, PrefValue value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override;

 private:
  SqlitePrefsStore(std::filesystem::path file, SqliteDatabase db);
  static std::string CheckExistingFile(const std::filesystem::path& file);
  static std::string Inspect(const std::filesystem::path& file);
  static std::string Connect(const std::filesystem::path& file, SqliteDatabase& db);
  std::string Start();
  std::string Load();
  void LoadRow(sqlite3_stmt* row);
  bool Commit(sqlite3_stmt* statement, bool bound, const std::string& what);

  std::filesystem::path file_;
  // Declared before the statements, so that they are finalized before it closes.
  SqliteDatabase db_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  MemoryPrefsStore cache_;
};

}  // namespace kestrel
