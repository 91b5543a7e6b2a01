// Long runs of the program: many missions in a row with flat memory, and kills at random moments
// of a running game that lose nothing the game had written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <random>
#include <regex>

#include "platform/DataDirectory.h"
#include "platform/SqlitePrefsStore.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using namespace std::chrono_literals;
using testing::KestrelRun;
using testing::TempDir;

// Memory is first measured once the bot has been in all four environments: a gameplay scene
// builds its 48 level files on its first load, and their prototypes stay for the run.
#ifdef KESTREL_SANITIZED
constexpr int kSoakMissions = 200;
constexpr int kWarmMissions = 150;
// The sanitizer keeps freed memory in a quarantine, and the stack of every allocation in a depot
// that never shrinks; both would grow the process apart from the game.
const std::vector<std::string> kSoakEnv = {"ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=4:malloc_context_size=0"};
// Its allocator and shadow memory still grow in steps of their own: flat is 2% of what it holds.
long FlatKb(long warmKb) { return warmKb / 50; }
#else
constexpr int kSoakMissions = 1000;
constexpr int kWarmMissions = 200;
const std::vector<std::string> kSoakEnv = {};
long FlatKb(long) { return 1024; }
#endif

std::optional<int> MissionNumber(const std::string& line) {
  static const std::regex summary(R"(summary +mission (\d+):)");
  std::smatch m;
  if (!std::regex_search(line, m, summary)) return std::nullopt;
  return std::stoi(m[1]);
}

// Memory is measured once the game has warmed up and again near the end, while it still runs.
TEST(SoakTest, ManyMissionsInARowEndCleanlyWithFlatMemory) {
  TempDir dir;
  KestrelRun run({"autoplay", "story", "--missions", std::to_string(kSoakMissions), "--fresh", "--skip-tutorial",
                  "--data-dir", (dir.path() / "data").string(), "--show", "scene"},
                 kSoakEnv);
  long warm = 0, late = 0;
  int last = 0;
  while (std::optional<std::string> line = run.ReadLine(120s)) {
    std::optional<int> mission = MissionNumber(*line);
    if (!mission) continue;
    last = *mission;
    if (last == kWarmMissions) warm = run.ResidentKb();
    if (last == kSoakMissions - 1) late = run.ResidentKb();
  }
  ASSERT_EQ(run.Wait(60s), 0) << run.err();
  EXPECT_EQ(last, kSoakMissions);
  ASSERT_GT(warm, 0);
  ASSERT_GT(late, 0);
  EXPECT_LE(late - warm, FlatKb(warm)) << "resident memory grew from " << warm << " kB after " << kWarmMissions
                                  << " missions to " << late << " kB";
}

// The stored value of every key, as the timeline acknowledged the writes ("pref" lines come once
// a write has returned).
std::map<std::string, std::string> Acknowledged(const std::vector<std::string>& lines) {
  static const std::regex set(R"(\] pref +set (\S+) = (.*) \((int|float|text)\)$)");
  static const std::regex erase(R"(\] pref +delete (\S+)$)");
  std::map<std::string, std::string> values;
  std::smatch m;
  for (const std::string& line : lines) {
    if (line.find("] pref ") == std::string::npos) continue;
    if (line.ends_with("] pref       delete all"))
      values.clear();
    else if (std::regex_search(line, m, set))
      values[m[1]] = m[2];
    else if (std::regex_search(line, m, erase))
      values.erase(m[1]);
  }
  return values;
}

std::string IntegrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  sqlite3_close(db);
  return result;
}

// The store of a game killed at a random moment holds every write the game had been told was
// done; only the one write under way at the kill may be newer than its last acknowledgement.
TEST(SoakTest, AKillDuringAnAutoplayLosesNoAcknowledgedWrite) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::mt19937 random(seed);
    const int killAfter = 5 + int(random() % 150);
    KestrelRun run({"autoplay", "story", "--missions", "10", "--fresh", "--skip-tutorial", "--data-dir", data.string(),
                    "--show", "pref"});
    // A sanitized start on a loaded machine can take a while: the wait bounds a hang, not speed.
    for (int writes = 0; writes < killAfter && run.ReadLine(120s);) ++writes;
    run.Kill();
    EXPECT_EQ(run.Wait(30s), -1) << "the game ended before the kill: " << run.err();

    const std::map<std::string, std::string> expected = Acknowledged(run.lines());
    ASSERT_FALSE(expected.empty()) << "no write was acknowledged: " << run.err();
    EXPECT_EQ(IntegrityOf(data / kPrefsFileName), "ok");
    SqlitePrefsStore::OpenResult opened =
        SqlitePrefsStore::Open(data / kPrefsFileName, SqlitePrefsStore::Access::ReadOnly);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    int newer = 0;
    for (const auto& [key, value] : expected) {
      const PrefValue* stored = opened.store->Find(key);
      ASSERT_NE(stored, nullptr) << key << " was acknowledged and is lost";
      newer += FormatPrefValue(*stored) != value;
    }
    EXPECT_LE(newer, 1);
  }
}

}  // namespace
}  // namespace kestrel
