#pragma once
#include <filesystem>
#include <memory>
#include <set>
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
// so a crash or kill of the process loses nothing already written. Reads come from a map that
// every write updates at once, so the game sees one consistent value whether or not the disk
// took it; a write the disk refused (a full disk) is logged and tried again with the next one.
class SqlitePrefsStore : public PrefsStore {
 public:
  enum class Access { ReadWrite, ReadOnly };

  struct OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;  // null on failure
    std::string error;                        // names the file
  };

  // ReadWrite creates the folder and the file when absent, and takes an empty file as a new
  // store. ReadOnly writes nothing at all: an absent or empty file reads as an empty store. Either
  // way a non-empty file that is not a sound preference store, or that cannot be written when
  // writing is asked for, is reported and left exactly as it was, before anything is written.
  static OpenResult Open(const std::filesystem::path& file, Access access = Access::ReadWrite);

  const PrefValue* Find(const std::string& key) const override;
  void Set(const std::string& key, PrefValue value) override;
  void SetAll(const std::vector<PrefEntry>& entries) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override;
  std::size_t Flush() override;

 private:
  SqlitePrefsStore(std::filesystem::path file, SqliteDatabase db, Access access);
  static std::string CheckExistingFile(const std::filesystem::path& file, Access access);
  static std::string Inspect(const std::filesystem::path& file, Access access);
  static std::string Connect(const std::filesystem::path& file, Access access, SqliteDatabase& db);
  std::string Start();
  std::string Load();
  void LoadRow(sqlite3_stmt* row);
  // Writes every key whose stored value is behind the map, in one transaction. What was done
  // (the action, on the key if one) is named only when the disk refuses it.
  void Save(const char* action, const std::string* key = nullptr);
  bool Write(const std::string& key);
  bool Step(sqlite3_stmt* statement, bool bound);
  bool Writable(const char* call, const std::string& what);

  std::filesystem::path file_;
  Access access_;
  // Declared before the statements, so that they are finalized before it closes. Null for a
  // read-only look at a store that does not exist yet.
  SqliteDatabase db_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  MemoryPrefsStore cache_;
  std::set<std::string> unsaved_;  // keys whose latest write the disk has not taken yet
  bool unsavedDeleteAll_ = false;  // a DeleteAll the disk has not taken yet
  std::string failure_;            // why the last statement failed
};

}  // namespace kestrel
