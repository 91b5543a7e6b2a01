/*
 * Checks how the program picks its data and content folders and how one process at a time holds a
 * data folder. The folder tests set environment variables through scoped objects and compare the
 * resolved path, or the list of places tried, with what the order of precedence demands. The lock
 * test is one sequence on a single folder, where each step relies on whether the first lock is
 * still held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/DataDirectory.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ScopedEnv;

struct DataDirectoryCase {
  const char* name;
  std::string overrideDir;
  const char* xdgDataHome;
  fs::path expected;
};

TEST(DataDirectoryTest, OverrideThenXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/ada");
  // An override is used as given, while XDG_DATA_HOME gets "kestrel" appended: "/xdg" becomes
  // "/xdg/kestrel". An empty override counts as none, and an unset, empty or relative
  // XDG_DATA_HOME leads to the folder under HOME.
  const DataDirectoryCase cases[] = {
      {"override wins", "/games/kestrel", "/xdg", "/games/kestrel"},
      {"relative override is kept", "saves", "/xdg", "saves"},
      {"XDG data home", "", "/xdg", "/xdg/kestrel"},
      {"no XDG data home", "", nullptr, "/home/ada/.local/share/kestrel"},
      {"empty XDG data home", "", "", "/home/ada/.local/share/kestrel"},
      {"relative XDG data home is ignored", "", "data", "/home/ada/.local/share/kestrel"},
  };
  for (const DataDirectoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(ResolveDataDirectory(c.overrideDir), c.expected);
  }
}

// A given option or variable is used alone, so that a typing mistake never falls back to
// other content; without either, this test program has no share folder beside it and finds the
// source tree's.
TEST(ContentLookupTest, OptionThenVariableThenInstalledThenSourceTree) {
  testing::TempDir dir;
  const fs::path mine = dir.path() / "mine";
  testing::WriteFile(mine / "build.json", R"({"scenes": []})");
  const std::string source = testing::Source("content");
  {
    ScopedEnv env("KESTREL_CONTENT", nullptr);
    EXPECT_EQ(FindContentDirectory(mine.string()).dir, mine.string());
    ContentLookup fallback = FindContentDirectory("");
    // Comparing as paths ignores spelling differences such as doubled separators, which a string
    // comparison would reject.
    EXPECT_EQ(fs::path(fallback.dir), fs::path(source));
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(fallback.tried.size(), 2u);
    EXPECT_THAT(fallback.tried[0], HasSubstr("share/kestrel/content (installed beside the program)"));
    EXPECT_THAT(fallback.tried[1], HasSubstr("(the source tree of this build)"));
  }
  ScopedEnv env("KESTREL_CONTENT", mine.string().c_str());
  EXPECT_EQ(FindContentDirectory("").dir, mine.string());
  // The variable still names a good folder here, so an empty result with one tried entry proves
  // that a wrong option ends the search.
  ContentLookup wrong = FindContentDirectory((dir.path() / "nowhere").string());
  EXPECT_EQ(wrong.dir, "");
  EXPECT_THAT(wrong.tried, ElementsAre((dir.path() / "nowhere").string() + " (--content)"));
  EXPECT_THAT(wrong.Error(), HasSubstr("found no content (build.json) in:\n  " + (dir.path() / "nowhere").string()));
  ScopedEnv empty("KESTREL_CONTENT", (dir.path() / "empty").string().c_str());
  EXPECT_THAT(FindContentDirectory("").tried, ElementsAre((dir.path() / "empty").string() + " (KESTREL_CONTENT)"));
}

// Locks are per open file, so a second Acquire in this process stands for a second process.
TEST(DataDirectoryLockTest, OneHolderAtATimeAndAWaiterGetsItWhenItIsLetGo) {
  testing::TempDir dir;
  // Neither "new" nor "data" exists yet, so Acquire has to create the whole chain.
  const fs::path data = dir.path() / "new" / "data";
  DataDirectoryLock::Result first = DataDirectoryLock::Acquire(data, std::chrono::milliseconds(0));
  ASSERT_TRUE(first.lock) << first.error;
  EXPECT_EQ(testing::ReadFile(data / kLockFileName), std::to_string(getpid()) + "\n");

  DataDirectoryLock::Result second = DataDirectoryLock::Acquire(data, std::chrono::milliseconds(50));
  EXPECT_FALSE(second.lock);
  EXPECT_TRUE(second.inUse);
  EXPECT_EQ(second.error, "data directory " + data.string() + " is in use by process " + std::to_string(getpid()));

  // The waiter normally starts while the lock is held and gets it after about 100 ms; the 10
  // seconds are only an upper limit. The thread alone touches first until the join.
  std::thread release([&first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    first.lock.reset();
  });
  DataDirectoryLock::Result waited = DataDirectoryLock::Acquire(data, std::chrono::seconds(10));
  release.join();
  EXPECT_TRUE(waited.lock) << waited.error;

  testing::WriteFile(dir.path() / "file", "x");
  // A path that can't be a data folder fails with inUse false, which tells it apart from a held
  // lock.
  DataDirectoryLock::Result onFile = DataDirectoryLock::Acquire(dir.path() / "file", std::chrono::milliseconds(0));
  EXPECT_FALSE(onFile.lock);
  EXPECT_FALSE(onFile.inUse);
  EXPECT_THAT(onFile.error, HasSubstr("is not a folder"));
}

}  // namespace
}  // namespace kestrel
