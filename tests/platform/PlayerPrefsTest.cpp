/*
 * Checks stored preferences from plain get and set up to a process killed while writing. One table
 * of cases runs against the memory store, the SQLite store and the SQLite store closed and
 * reopened, so all three must agree. Further tests cover the static facade and its behaviour
 * without a store, then damaged, locked, full and read-only files, where both the error text and
 * the untouched bytes count. The last part forks a child that acknowledges its writes over a pipe,
 * kills it and looks for every acknowledged key in the file. Files live in temporary folders that
 * are removed when their owner goes out of scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/SqlitePrefsStore.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A fresh folder under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir() : path_(fs::temp_directory_path() / UniqueName()) { fs::create_directories(path_); }
  // Uses the form that reports through an error code, because an exception leaving a destructor
  // would end the whole test program.
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the other owner still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  static std::string UniqueName() {
    static int counter = 0;
    // The process id keeps test programs that run at once apart, the counter keeps folders within
    // one process apart, and the random part avoids leftovers from an earlier run with the same
    // id.
    return "kestrel-prefs-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(std::random_device{}());
  }
  fs::path path_;
};

// Binds a log that keeps its lines for the test, and leaves nothing bound afterwards.
class CapturedLogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Bind(&log_); }
  // Tests bind stores that are local to their bodies and already gone by now, so the facade must
  // let go of the pointer. The log is a member of the fixture and is unbound before it is
  // destroyed.
  void TearDown() override {
    PlayerPrefs::Bind(nullptr);
    Log::Bind(nullptr);
  }
  LogSinks log_;
};

// Returns null after a failed open and records the failure without ending the test, so callers
// that go on to use the store check the pointer first.
std::unique_ptr<SqlitePrefsStore> OpenOrFail(const fs::path& file) {
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  EXPECT_NE(opened.store, nullptr) << opened.error;
  return std::move(opened.store);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The first value of a query on its own read-only connection, as text.
std::string QueryOne(const fs::path& file, const char* sql) {
  // Goes round the store under test and asks SQLite directly. An open, a query or a step that
  // fails leaves the text "(failed)". The column's text belongs to the statement, so it is copied
  // into the string before the statement is finalized.
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string result = "(failed)";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// Names without their folder, in a set, so two listings compare equal whatever order the system
// returns them in.
std::set<fs::path> FolderListing(const fs::path& dir) {
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// NaN compares unequal to itself, so a stored NaN needs its own test here.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// --- Semantics, on every backend --------------------------------------------------------

enum class Backend { Memory, Sqlite, SqliteReopened };

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  // Indexed by the enum's value, so the names must stay in the order of its members.
  const char* names[] = {"Memory", "Sqlite", "SqliteReopened"};
  return names[static_cast<int>(info.param)];
}

class PrefsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  std::unique_ptr<PrefsStore> Open(const std::string& name) {
    if (GetParam() == Backend::Memory) return std::make_unique<MemoryPrefsStore>();
    return OpenOrFail(dir_.path() / name);
  }
  // What a later run sees, for the backend that is closed and reopened between writes and reads.
  std::unique_ptr<PrefsStore> Reopen(std::unique_ptr<PrefsStore> store, const std::string& name) {
    if (GetParam() != Backend::SqliteReopened) return store;
    // The first store is closed before the file is opened again, so what is read next comes from
    // disk and not from the old store's memory.
    store.reset();
    return Open(name);
  }
  TempDir dir_;
};

// What each getter must answer for one key. A value of another kind reads as that getter's
// default: after an int of 42 the float is 0 and the text empty, while the key is present.
struct Expected {
  int i;
  float f;
  std::string s;
  bool has;
};

struct SemanticsCase {
  const char* name;
  std::function<void(PrefsStore&)> write;
  std::string key;
  Expected expected;
};

// The NUL is added as a single character, because a string built from a literal ends at the first
// NUL and would lose the tail.
const std::string kAwkwardText = std::string("it's \"x\"; DROP TABLE prefs; --\t\n\xc3\xa9") + '\0' + "tail";
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each case writes to an empty store and then looks at one key. Between them they cover the limits
// of int, floats that aren't finite, text and keys that could break a query, a change of kind, and
// the order of writes inside SetAll and after DeleteAll.
std::vector<SemanticsCase> SemanticsCases() {
  return {
      {"absent key", [](PrefsStore&) {}, "coins", {0, 0.f, "", false}},
      {"int", [](PrefsStore& s) { s.SetInt("coins", 42); }, "coins", {42, 0.f, "", true}},
      {"int minimum", [](PrefsStore& s) { s.SetInt("k", INT_MIN); }, "k", {INT_MIN, 0.f, "", true}},
      {"int maximum", [](PrefsStore& s) { s.SetInt("k", INT_MAX); }, "k", {INT_MAX, 0.f, "", true}},
      {"float", [](PrefsStore& s) { s.SetFloat("volume", 0.1f); }, "volume", {0, 0.1f, "", true}},
      {"float infinity", [](PrefsStore& s) { s.SetFloat("k", -kInf); }, "k", {0, -kInf, "", true}},
      {"float NaN", [](PrefsStore& s) { s.SetFloat("k", kNaN); }, "k", {0, kNaN, "", true}},
      {"text with quotes, SQL, UTF-8 and NUL", [](PrefsStore& s) { s.SetString("name", kAwkwardText); }, "name",
       {0, 0.f, kAwkwardText, true}},
      {"empty text is still present", [](PrefsStore& s) { s.SetString("name", ""); }, "name", {0, 0.f, "", true}},
      {"empty key", [](PrefsStore& s) { s.SetInt("", 5); }, "", {5, 0.f, "", true}},
      {"key that looks like SQL", [](PrefsStore& s) { s.SetInt("k' OR '1'='1", 3); }, "k' OR '1'='1",
       {3, 0.f, "", true}},
      {"same kind overwrites", [](PrefsStore& s) { s.SetInt("k", 1); s.SetInt("k", 2); }, "k", {2, 0.f, "", true}},
      {"text replaces int", [](PrefsStore& s) { s.SetInt("k", 7); s.SetString("k", "seven"); }, "k",
       {0, 0.f, "seven", true}},
      {"int replaces float", [](PrefsStore& s) { s.SetFloat("k", 1.5f); s.SetInt("k", 3); }, "k", {3, 0.f, "", true}},
      {"float replaces text", [](PrefsStore& s) { s.SetString("k", "x"); s.SetFloat("k", 2.5f); }, "k",
       {0, 2.5f, "", true}},
      {"keys are case-sensitive", [](PrefsStore& s) { s.SetInt("Coins", 5); }, "coins", {0, 0.f, "", false}},
      {"keys differing in case are separate", [](PrefsStore& s) { s.SetInt("Coins", 5); s.SetInt("coins", 6); },
       "Coins", {5, 0.f, "", true}},
      {"deleted key", [](PrefsStore& s) { s.SetString("k", "x"); s.DeleteKey("k"); }, "k", {0, 0.f, "", false}},
      {"DeleteAll", [](PrefsStore& s) { s.SetInt("a", 1); s.SetFloat("k", 1.f); s.DeleteAll(); }, "k",
       {0, 0.f, "", false}},
      {"written after DeleteAll", [](PrefsStore& s) { s.SetInt("k", 1); s.DeleteAll(); s.SetInt("k", 9); }, "k",
       {9, 0.f, "", true}},
      {"several as one write", [](PrefsStore& s) { s.SetAll({{"a", 1}, {"k", 2.5f}, {"b", std::string("x")}}); },
       "k", {0, 2.5f, "", true}},
      {"the last of a key in one write wins", [](PrefsStore& s) { s.SetAll({{"k", 1}, {"k", std::string("x")}}); },
       "k", {0, 0.f, "x", true}},
      {"one write after DeleteAll", [](PrefsStore& s) { s.SetInt("k", 1); s.DeleteAll(); s.SetAll({{"k", 4}}); }, "k",
       {4, 0.f, "", true}},
  };
}

TEST_P(PrefsStoreTest, ReadsFollowTheLastWriteOfEachKey) {
  int number = 0;
  for (const SemanticsCase& c : SemanticsCases()) {
    SCOPED_TRACE(c.name);
    // A file for each case, so no case reads what an earlier one wrote.
    std::string name = "case" + std::to_string(number++) + ".db";
    std::unique_ptr<PrefsStore> store = Open(name);
    ASSERT_NE(store, nullptr);
    c.write(*store);
    store = Reopen(std::move(store), name);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt(c.key), c.expected.i);
    EXPECT_TRUE(SameFloat(store->GetFloat(c.key), c.expected.f)) << store->GetFloat(c.key);
    EXPECT_EQ(store->GetString(c.key), c.expected.s);
    EXPECT_EQ(store->HasKey(c.key), c.expected.has);
  }
}

TEST_P(PrefsStoreTest, EntriesListEveryKeySortedWithItsKindAndValue) {
  std::unique_ptr<PrefsStore> store = Open("entries.db");
  ASSERT_NE(store, nullptr);
  store->SetString("b", "x y");
  store->SetInt("B", -12);
  store->SetFloat("a", 0.1f);
  store->SetInt("gone", 1);
  store->DeleteKey("gone");
  // The key changes from int to float, and the list must show it once with its last kind.
  store->SetInt("c", 1);
  store->SetFloat("c", 3.25f);
  store = Reopen(std::move(store), "entries.db");
  ASSERT_NE(store, nullptr);

  std::vector<std::tuple<std::string, std::string, std::string>> dump;
  for (const PrefEntry& entry : store->Entries())
    dump.emplace_back(entry.key, PrefKindName(KindOf(entry.value)), FormatPrefValue(entry.value));
  using Row = std::tuple<std::string, std::string, std::string>;
  // Keys sort by their bytes, so "B" comes before "a". The float prints as 0.1 and not as the
  // longer number that a float of 0.1 really holds.
  EXPECT_EQ(dump, (std::vector<Row>{{"B", "int", "-12"}, {"a", "float", "0.1"}, {"b", "text", "x y"},
                                    {"c", "float", "3.25"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite, Backend::SqliteReopened), BackendName);

// --- The facade ---------------------------------------------------------------------------

using PlayerPrefsTest = CapturedLogTest;

TEST_F(PlayerPrefsTest, ForwardsToTheBoundStore) {
  MemoryPrefsStore store;
  PlayerPrefs::Bind(&store);
  EXPECT_EQ(PlayerPrefs::Current(), &store);
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("name", "Ada");
  // Read from the store itself, which shows that the facade passes the write on and keeps no copy
  // of its own.
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithAnError) {
  MemoryPrefsStore store;
  PlayerPrefs::Bind(&store);
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::Bind(nullptr);
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);

  PlayerPrefs::SetInt("coins", 7);
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(log_.Contains("PlayerPrefs.SetInt dropped for \"coins\": no preference store is bound"));
  EXPECT_TRUE(log_.Contains("PlayerPrefs.DeleteAll dropped"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("coins"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString("coins"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  // The store bound earlier still holds 5: neither the dropped 7 nor the dropped DeleteAll reached
  // it.
  EXPECT_EQ(store.GetInt("coins"), 5);
}

// --- The SQLite file ----------------------------------------------------------------------

TEST(SqlitePrefsStoreTest, CreatesMissingFoldersAndNamesAPathItCannotUse) {
  TempDir dir;
  fs::path file = dir.path() / "saves" / "slot" / kPrefsFileName;
  // The store is a temporary that closes at the end of this line; the folders and the file stay.
  EXPECT_NE(OpenOrFail(file), nullptr);
  EXPECT_TRUE(fs::is_regular_file(file));

  WriteBytes(dir.path() / "plain-file", "x");
  fs::path underAFile = dir.path() / "plain-file" / kPrefsFileName;
  fs::path aFolder = dir.path() / "saves";
  // The first path needs a folder where a file stands, and the second is itself a folder. Both
  // must fail with the path in the error, so a player can be told which one.
  for (const fs::path& unusable : {underAFile, aFolder}) {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(unusable);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr(unusable.string()));
  }
  EXPECT_EQ(ReadBytes(dir.path() / "plain-file"), "x");
}

// A crash before the first commit leaves an empty file behind; it holds nothing to protect.
TEST(SqlitePrefsStoreTest, AnEmptyFileIsUsedAsANewStore) {
  TempDir dir;
  fs::path file = dir.path() / kPrefsFileName;
  WriteBytes(file, "");
  // The temporary store is closed at the end of the line, so the next line reads what reached the
  // file.
  OpenOrFail(file)->SetInt("coins", 3);
  EXPECT_EQ(OpenOrFail(file)->GetInt("coins"), 3);
}

// Writes 300 values of 100 bytes, enough that overwriting the start or cutting off half damages a
// file with real content. The store is closed on return, so the damage is done to a finished file.
void WriteFilledStore(const fs::path& file) {
  std::unique_ptr<SqlitePrefsStore> store = OpenOrFail(file);
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

// Runs SQL on the file through a connection of its own.
void ExecuteSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Keeps the pointer and not a copy of the text, which works because the callers pass literals that
// live as long as the program.
std::function<void(const fs::path&)> Executing(const char* sql) {
  return [sql](const fs::path& file) { ExecuteSql(file, sql); };
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

std::vector<DamageCase> DamageCases() {
  return {
      {"random bytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(4096, 7)); }},
      {"header overwritten",
       [](const fs::path& file) {
         WriteFilledStore(file);
         std::string bytes = ReadBytes(file);
         // The first 100 bytes are the header of an SQLite database; the rest of the file stays
         // intact.
         bytes.replace(0, 100, RandomBytes(100, 8));
         WriteBytes(file, bytes);
       }},
      {"truncated",
       [](const fs::path& file) {
         WriteFilledStore(file);
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      {"one byte", [](const fs::path& file) { WriteBytes(file, "x"); }},
      {"a view where the table belongs", Executing("CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS kind, 1 AS value")},
      {"a prefs table of other columns", Executing("CREATE TABLE prefs (name TEXT, points INTEGER)")},
      {"another program's database", Executing("CREATE TABLE scores (player TEXT, points INTEGER)")},
  };
}

TEST(SqlitePrefsStoreTest, ADamagedFileIsReportedByNameAndLeftAsItWas) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = dir.path() / kPrefsFileName;
    c.damage(file);
    // Taken after the damage, since it is the damaged file that must stay as it is.
    std::string before = ReadBytes(file);
    std::set<fs::path> listing = FolderListing(dir.path());

    // Both kinds of access try the same file in turn, so the second also meets whatever the first
    // one left.
    for (auto access : {SqlitePrefsStore::Access::ReadWrite, SqlitePrefsStore::Access::ReadOnly}) {
      SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file, access);
      EXPECT_EQ(opened.store, nullptr);
      EXPECT_THAT(opened.error, HasSubstr(file.string()));
      EXPECT_THAT(opened.error, HasSubstr("left unchanged"));
      EXPECT_TRUE(ReadBytes(file) == before) << "the file was modified";
      // The folder is compared too, so a journal, a backup or any other file left beside the
      // database would show.
      EXPECT_EQ(FolderListing(dir.path()), listing);
    }
  }
}

using SqlitePrefsStoreLogTest = CapturedLogTest;

// A write the disk refuses is never taken for done: the game reads what it wrote, the failure is
// logged, and the write goes to disk with the next one that can be made.
TEST_F(SqlitePrefsStoreLogTest, AFailedWriteIsLoggedKeptInMemoryAndSavedWithTheNext) {
  TempDir dir;
  fs::path file = dir.path() / kPrefsFileName;
  std::unique_ptr<SqlitePrefsStore> store = OpenOrFail(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 1);

  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  // An exclusive transaction on a second connection locks the file, so the store's next writes
  // fail while it can still answer from memory.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("coins", 2);
  // Deleting a key that was never set still counts as a write to be saved, which makes the two in
  // the message below.
  store->DeleteKey("coins-old");
  EXPECT_TRUE(log_.Contains("could not save \"coins\" in preference store '" + file.string() + "'"));
  EXPECT_TRUE(log_.Contains("2 writes not saved"));
  EXPECT_EQ(store->GetInt("coins"), 2);
  // Flush returns how many writes are still waiting after it has tried; the lock is held, so both
  // remain.
  EXPECT_EQ(store->Flush(), 2u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The first write after the lock is gone takes the two waiting ones with it, so the Flush below
  // finds nothing left.
  store->SetInt("level", 3);
  EXPECT_EQ(store->Flush(), 0u);
  store.reset();
  std::unique_ptr<SqlitePrefsStore> reopened = OpenOrFail(file);
  EXPECT_EQ(reopened->GetInt("coins"), 2);
  EXPECT_EQ(reopened->GetInt("level"), 3);
}

// SQLite's own seam for faults: every write of the file fails as on a full disk while it is set.
class FullDisk {
 public:
  // Takes SQLite's default file system layer and swaps its write calls for one that fails. The
  // swap holds for every connection in the process that uses this layer, so the object should live
  // no longer than the writes meant to fail.
  FullDisk() : vfs_(sqlite3_vfs_find(nullptr)) {
    // The old calls are saved in the order of their names, and the destructor puts them back by
    // the same index.
    for (const char* call : kCalls) saved_.push_back(vfs_->xGetSystemCall(vfs_, call));
    for (const char* call : kCalls) vfs_->xSetSystemCall(vfs_, call, reinterpret_cast<sqlite3_syscall_ptr>(&Refuse));
  }
  ~FullDisk() {
    for (std::size_t i = 0; i < std::size(kCalls); ++i) vfs_->xSetSystemCall(vfs_, kCalls[i], saved_[i]);
  }

 private:
  // Which of these SQLite uses depends on how it was built, so all of them are replaced.
  static constexpr const char* kCalls[] = {"write", "pwrite", "pwrite64"};
  static ssize_t Refuse(int, const void*, size_t, off_t) {
    // The error number for a full device is what SQLite turns into the "database or disk is full"
    // message the test looks for.
    errno = ENOSPC;
    return -1;
  }
  sqlite3_vfs* vfs_;
  std::vector<sqlite3_syscall_ptr> saved_;
};

TEST_F(SqlitePrefsStoreLogTest, AFullDiskLosesNothingTheGameSaw) {
  TempDir dir;
  fs::path file = dir.path() / kPrefsFileName;
  std::unique_ptr<SqlitePrefsStore> store = OpenOrFail(file);
  store->SetInt("coins", 1);
  {
    // Lasts until the end of the block; after that, writes reach the file again.
    FullDisk full;
    store->SetInt("coins", 2);
    // Overtakes the waiting write of "coins", which no longer has to be saved on its own.
    store->DeleteAll();
    store->SetString("level", "2");
    EXPECT_TRUE(log_.Contains("database or disk is full"));
    EXPECT_EQ(store->Flush(), 2u);  // the emptying and the level
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetString("level"), "2");
  }
  // No new write is made here, so it is Flush itself that saves what was waiting.
  EXPECT_EQ(store->Flush(), 0u);
  store.reset();
  std::unique_ptr<SqlitePrefsStore> reopened = OpenOrFail(file);
  // The single entry shows that the emptying was saved as well: "coins" was on disk with 1 before
  // the disk filled up.
  EXPECT_EQ(reopened->Entries().size(), 1u);
  EXPECT_EQ(reopened->GetString("level"), "2");
}

// Looking at a store writes nothing: no file is made, no header is rewritten, nothing is added
// beside it, and writes through a read-only store are refused.
TEST_F(SqlitePrefsStoreLogTest, AReadOnlyOpenWritesNothing) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> stores = {
      {"absent", [](const fs::path&) {}},
      {"empty file", [](const fs::path& file) { WriteBytes(file, ""); }},
      {"our store, closed", [](const fs::path& file) { OpenOrFail(file)->SetInt("coins", 5); }},
      {"a store in rollback-journal mode",
       [](const fs::path& file) {
         OpenOrFail(file)->SetInt("coins", 5);
         // The journal mode is recorded in the file's header, so a read-only open that switched it
         // would change the bytes compared below.
         ExecuteSql(file, "PRAGMA journal_mode = DELETE");
       }},
  };
  for (const auto& [name, make] : stores) {
    SCOPED_TRACE(name);
    TempDir dir;
    fs::path file = dir.path() / kPrefsFileName;
    make(file);
    const bool existed = fs::exists(file);
    // An absent file and an empty one both give an empty string here, and for those two the
    // expected number of coins is 0 instead of 5.
    const std::string before = existed ? ReadBytes(file) : "";
    const std::set<fs::path> listing = FolderListing(dir.path());
    {
      SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file, SqlitePrefsStore::Access::ReadOnly);
      ASSERT_NE(opened.store, nullptr) << opened.error;
      EXPECT_EQ(opened.store->GetInt("coins"), before.size() > 0 ? 5 : 0);
      opened.store->SetInt("coins", 6);
      EXPECT_TRUE(log_.Contains("is open for reading only"));
    }
    // Checked after the block has closed the store, so anything that closing writes or leaves
    // behind is caught too.
    EXPECT_EQ(fs::exists(file), existed);
    if (existed) {
      EXPECT_TRUE(ReadBytes(file) == before) << "the file was modified";
    }
    EXPECT_EQ(FolderListing(dir.path()), listing);
  }
}

// A file edited by hand can hold rows our writes never make; they must not load as garbage.
TEST_F(SqlitePrefsStoreLogTest, RowsThatDoNotFitTheirKindAreSkippedWithAnError) {
  TempDir dir;
  fs::path file = dir.path() / kPrefsFileName;
  OpenOrFail(file)->SetInt("coins", 4);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The first value is over the largest int, 2147483647, and would change if it were cut to fit.
  // The second is marked as text but was given as a number.
  sqlite3_exec(db, "INSERT INTO prefs VALUES ('huge', 'int', 5000000000), ('name', 'text', 12)", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);

  std::unique_ptr<SqlitePrefsStore> store = OpenOrFail(file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("huge"));
  EXPECT_FALSE(store->HasKey("name"));
  // The good row still loads, so one bad row doesn't cost the player the rest.
  EXPECT_EQ(store->GetInt("coins"), 4);
  EXPECT_TRUE(log_.Contains("skipped \"huge\""));
  EXPECT_TRUE(log_.Contains("skipped \"name\""));
}

// --- Durability against a kill -------------------------------------------------------------

// Sets keys until killed, acknowledging each pair on the pipe once both sets have returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int ackFd) {
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(file);
  if (!opened.store) _exit(2);
  for (int i = 0; i < 10'000'000; ++i) {
    opened.store->SetInt("key" + std::to_string(i), i);
    opened.store->SetInt("last", i);
    // Sent after both sets have returned, so a number in the pipe is a promise that its key is in
    // the file.
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
  }
  _exit(0);
}

// Gives nothing on a timeout, on an error and at the end of the pipe, where the read returns no
// bytes. Callers treat the three alike and stop reading.
std::optional<int> ReadAck(int fd, int timeoutMs) {
  pollfd ready{fd, POLLIN, 0};
  int ack = 0;
  if (poll(&ready, 1, timeoutMs) <= 0 || read(fd, &ack, sizeof ack) != sizeof ack) return std::nullopt;
  return ack;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Held at zero because poll takes a negative timeout as a wait without end.
  return std::max(0, static_cast<int>(left.count()));
}

// Lets the child write for a random while after its first acknowledgement, kills it, and
// returns the last write it acknowledged (-1 when none).
int KillAtRandomMoment(pid_t child, int ackFd, unsigned seed) {
  std::optional<int> ack = ReadAck(ackFd, 5000);
  int last = ack.value_or(-1);
  std::mt19937 random(seed);
  // Between 10 and 159 ms, chosen by the seed. The exact write the kill lands on still depends on
  // how fast the child runs.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10 + random() % 150);
  while (ack && (ack = ReadAck(ackFd, MillisecondsUntil(deadline)))) last = *ack;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that stopped by itself was not interrupted, so the run would prove nothing about a
  // kill.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
  // What the child acknowledged just before the kill is still in the pipe.
  while ((ack = ReadAck(ackFd, 1000))) last = *ack;
  return last;
}

class SqlitePrefsKillTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(SqlitePrefsKillTest, EveryAcknowledgedWriteSurvivesSigkill) {
  TempDir dir;
  fs::path file = dir.path() / kPrefsFileName;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  // The pipe was made before the fork, so both processes hold both of its ends and each closes the
  // one it doesn't use.
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(fds[0]);
    // Never returns, so the child can't go on into the parent's checks below.
    WriteUntilKilled(file, fds[1]);
  }
  // The pipe ends once no writer is left. If the parent kept this end open, draining it after the
  // kill would wait out its timeout instead of seeing the end.
  close(fds[1]);
  int last = KillAtRandomMoment(child, fds[0], GetParam());
  close(fds[0]);
  ASSERT_GE(last, 0) << "the child acknowledged no write";

  // Asked over a read-only connection before the store opens the file, so the store has had no
  // chance to put anything right.
  EXPECT_EQ(QueryOne(file, "PRAGMA integrity_check"), "ok");
  std::unique_ptr<SqlitePrefsStore> store = OpenOrFail(file);
  ASSERT_NE(store, nullptr);
  // Every key up to the last acknowledged one is checked, since a gap in the middle would be a
  // lost write as well.
  for (int i = 0; i <= last; ++i) {
    std::string key = "key" + std::to_string(i);
    ASSERT_TRUE(store->HasKey(key)) << key << " of " << last;
    ASSERT_EQ(store->GetInt(key), i) << key;
  }
  // May be larger: the child can finish more writes after its last acknowledgement and before the
  // kill.
  EXPECT_GE(store->GetInt("last"), last);
}

// The upper end is left out, so the seeds are 1 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, SqlitePrefsKillTest, ::testing::Range(1u, 6u));

}  // namespace
}  // namespace kestrel
