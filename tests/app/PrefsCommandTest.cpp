#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/KestrelProcess.h"
#include "platform/DataDirectory.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using testing::ProcessResult;
using testing::RunKestrel;

class PrefsCommandTest : public ::testing::Test {
 protected:
  ProcessResult Prefs(std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--data-dir", dir.path().string()});
    return RunKestrel(args);
  }
  testing::TempDir dir;
};

TEST_F(PrefsCommandTest, SetTakesTheKindFromTheFormOrTheFlagAndSaysWhich) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  const Case cases[] = {
      {{"set", "Coins", "120"}, "set Coins\tint\t120 (kind from the value's form)"},
      {{"set", "Volume", "0.5"}, "set Volume\tfloat\t0.5 (kind from the value's form)"},
      {{"set", "Negative", "-3"}, "set Negative\tint\t-3"},
      {{"set", "Name", "Rook 7"}, "set Name\ttext\tRook 7 (kind from the value's form)"},
      {{"set", "Code", "007", "--text"}, "set Code\ttext\t007 (kind given)"},
      {{"set", "Speed", "3", "--float"}, "set Speed\tfloat\t3 (kind given)"},
  };
  for (const Case& c : cases) {
    ProcessResult run = Prefs(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.said));
  }
  ProcessResult dump = Prefs({"dump"});
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out,
            "Code\ttext\t007\nCoins\tint\t120\nName\ttext\tRook 7\nNegative\tint\t-3\nSpeed\tfloat\t3\n"
            "Volume\tfloat\t0.5\n");
  ProcessResult get = Prefs({"get", "Name"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "Rook 7\n");
}

TEST_F(PrefsCommandTest, RefusesValuesThatDoNotFitAndMissingKeys) {
  EXPECT_EQ(Prefs({"set", "Coins", "12x", "--int"}).status, 2);
  ProcessResult huge = Prefs({"set", "Coins", "99999999999"});
  EXPECT_EQ(huge.status, 2);
  EXPECT_THAT(huge.err, HasSubstr("give --int, --float or --text"));
  EXPECT_NE(Prefs({"set", "Coins", "1", "--int", "--text"}).status, 0);
  ProcessResult missing = Prefs({"get", "Nothing"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("no key 'Nothing'"));
  EXPECT_EQ(Prefs({"dump"}).out, "");
}

TEST_F(PrefsCommandTest, ResetDeletesEveryKeyAndLookingCreatesNoStore) {
  EXPECT_EQ(Prefs({"dump"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kPrefsFileName));
  Prefs({"set", "A", "1"});
  Prefs({"set", "B", "two"});
  ProcessResult reset = Prefs({"reset"});
  EXPECT_EQ(reset.status, 0);
  EXPECT_THAT(reset.out, HasSubstr("2 keys deleted"));
  EXPECT_EQ(Prefs({"dump"}).out, "");
}

TEST_F(PrefsCommandTest, ADamagedStoreIsReportedAndLeftAsItIs) {
  const auto file = dir.path() / kPrefsFileName;
  const std::string garbage(4096, 'x');
  testing::WriteFile(file, garbage);
  for (auto args : std::vector<std::vector<std::string>>{{"dump"}, {"set", "A", "1"}, {"reset"}}) {
    ProcessResult run = Prefs(args);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, HasSubstr(file.string()));
  }
  ProcessResult play = RunKestrel({"play", "--data-dir", dir.path().string(), "--fresh"}, "quit\n");
  EXPECT_EQ(play.status, 3);
  EXPECT_THAT(play.err, HasSubstr(file.string()));
  EXPECT_EQ(testing::ReadFile(file), garbage);
}

// Forced, a reset keeps the damaged file under a timestamped name and starts afresh.
TEST_F(PrefsCommandTest, AForcedResetMovesADamagedStoreAsideAndStartsAnEmptyOne) {
  const auto file = dir.path() / kPrefsFileName;
  const std::string garbage(4096, 'x');
  testing::WriteFile(file, garbage);
  ProcessResult plain = Prefs({"reset"});
  EXPECT_EQ(plain.status, 3);
  EXPECT_THAT(plain.err, HasSubstr("`kestrel prefs reset --force` moves " + file.string() + " aside"));
  ProcessResult forced = Prefs({"reset", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_THAT(forced.out, HasSubstr("moved the store aside to " + file.string() + ".damaged-"));
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testing::ReadFile(aside[0]), garbage);
  EXPECT_EQ(Prefs({"set", "A", "1"}).status, 0);
  EXPECT_EQ(Prefs({"dump"}).out, "A\tint\t1\n");
  EXPECT_EQ(Prefs({"reset", "--force"}).out, "reset: 1 key deleted\n") << "a sound store is only emptied";
}

TEST_F(PrefsCommandTest, PathNamesTheDataDirectoryAndTheStoreAndAnEmptyKeyIsRefused) {
  ProcessResult path = Prefs({"path"});
  EXPECT_EQ(path.status, 0);
  EXPECT_EQ(path.out, "data directory\t" + dir.path().string() + "\nstore\t" + (dir.path() / kPrefsFileName).string() +
                          "\n");
  ProcessResult empty = Prefs({"set", "", "1"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_THAT(empty.err, HasSubstr("the key is empty"));
}

}  // namespace
}  // namespace kestrel
