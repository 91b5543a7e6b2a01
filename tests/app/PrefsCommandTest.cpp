/*
 * Runs `kestrel prefs` as a separate process for each command and judges it by exit status,
 * printed text and the files it leaves. The runs of one test share only the fixture's data
 * directory, so a value that `set` writes and `dump` prints has been through the store on disk.
 * googletest builds a new fixture for each test, so no keys carry over. The statuses tell failures
 * apart: 1 for a missing key, 2 for a refused value, 3 for a damaged store.
 */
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
  // Takes the arguments by value because it puts the command name and the data directory in front
  // of them; the caller's table stays unchanged.
  ProcessResult Prefs(std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--data-dir", dir.path().string()});
    return RunKestrel(args);
  }
  testing::TempDir dir;
};

TEST_F(PrefsCommandTest, SetTakesTheCataloguesKindOrTheGivenOneAndSaysWhich) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  // The catalogue decides before the look of the value does: sensitivity is stored as a float
  // although 3 reads as a whole number. A flag that agrees with the catalogue changes nothing in
  // the message, and only Code rests on its flag, which keeps the zeros of 007.
  const Case cases[] = {
      {{"set", "haveCoins", "120"}, "set haveCoins\tint\t120 (kind from the catalogue)"},
      {{"set", "music", "0.5"}, "set music\tfloat\t0.5 (kind from the catalogue)"},
      {{"set", "sensitivity", "3"}, "set sensitivity\tfloat\t3 (kind from the catalogue)"},
      {{"set", "PlayerName", "Rook 7"}, "set PlayerName\ttext\tRook 7 (kind from the catalogue)"},
      {{"set", "PlayerKills", "-3", "--int"}, "set PlayerKills\tint\t-3 (kind from the catalogue)"},
      {{"set", "Code", "007", "--text"}, "set Code\ttext\t007 (kind given)"},
  };
  for (const Case& c : cases) {
    ProcessResult run = Prefs(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.said));
  }
  ProcessResult dump = Prefs({"dump"});
  EXPECT_EQ(dump.status, 0);
  // Keys come out sorted with capitals before small letters, not in the order they were set:
  // haveCoins was set first but follows PlayerName.
  EXPECT_EQ(dump.out,
            "Code\ttext\t007\nPlayerKills\tint\t-3\nPlayerName\ttext\tRook 7\nhaveCoins\tint\t120\n"
            "music\tfloat\t0.5\nsensitivity\tfloat\t3\n");
  ProcessResult get = Prefs({"get", "PlayerName"});
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "Rook 7\n");
}

TEST_F(PrefsCommandTest, RefusesValuesThatDoNotFitAndMissingKeys) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  // A number too large for an int is refused, not cut down to fit. For a key outside the catalogue
  // a kind flag is required, and the value must still match it, so 12x fails even with --int.
  const Case cases[] = {
      {{"set", "haveCoins", "lots"}, "'lots' is not an int value (whole numbers from -2147483648 to 2147483647), "
                                     "which haveCoins holds"},
      {{"set", "haveCoins", "99999999999"}, "is not an int value"},
      {{"set", "haveCoins", "1", "--text"}, "haveCoins holds an int value in the game's catalogue, not a text one"},
      {{"set", "Coins", "12"}, "'Coins' is not a key of the game's catalogue; give --int, --float or --text"},
      {{"set", "Coins", "12x", "--int"}, "'12x' is not an int value"},
      {{"set", "", "1"}, "the key is empty"},
  };
  for (const Case& c : cases) {
    ProcessResult run = Prefs(c.args);
    EXPECT_EQ(run.status, 2) << c.said;
    EXPECT_THAT(run.err, HasSubstr(c.said));
  }
  // Two kinds at once must fail, but the test leaves the exact status open.
  EXPECT_NE(Prefs({"set", "Coins", "1", "--int", "--text"}).status, 0);
  ProcessResult missing = Prefs({"get", "Nothing"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("no key 'Nothing'"));
  // One dump at the end shows that none of the refused commands above stored anything.
  EXPECT_EQ(Prefs({"dump"}).out, "");
}

TEST_F(PrefsCommandTest, ResetDeletesEveryKeyAndLookingCreatesNoStore) {
  EXPECT_EQ(Prefs({"dump"}).status, 0);
  // Checked before the first `set`, since a write would create the file and hide a `dump` that did
  // so.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kPrefsFileName));
  Prefs({"set", "A", "1", "--int"});
  Prefs({"set", "B", "two", "--text"});
  ProcessResult reset = Prefs({"reset"});
  EXPECT_EQ(reset.status, 0);
  EXPECT_THAT(reset.out, HasSubstr("2 keys deleted"));
  EXPECT_EQ(Prefs({"dump"}).out, "");
}

TEST_F(PrefsCommandTest, ADamagedStoreIsReportedAndLeftAsItIs) {
  const auto file = dir.path() / kPrefsFileName;
  const std::string garbage(4096, 'x');
  testing::WriteFile(file, garbage);
  // Reading, writing and a plain reset must each fail and name the file, so the user knows which
  // one is damaged.
  for (auto args : std::vector<std::vector<std::string>>{{"dump"}, {"set", "haveCoins", "1"}, {"reset"}}) {
    ProcessResult run = Prefs(args);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, HasSubstr(file.string()));
  }
  // Play meets the same store, and --fresh does not let it replace a damaged one.
  ProcessResult play = RunKestrel({"play", "--data-dir", dir.path().string(), "--fresh"}, "quit\n");
  EXPECT_EQ(play.status, 3);
  EXPECT_THAT(play.err, HasSubstr(file.string()));
  // Compared last, so that it covers all four runs above.
  EXPECT_EQ(testing::ReadFile(file), garbage);
}

// Forced, a reset keeps the damaged file under a timestamped name and starts afresh.
TEST_F(PrefsCommandTest, AForcedResetMovesADamagedStoreAsideAndStartsAnEmptyOne) {
  const auto file = dir.path() / kPrefsFileName;
  const std::string garbage(4096, 'x');
  testing::WriteFile(file, garbage);
  // The plain reset comes first: it must leave the damaged file in place for the forced one to
  // move.
  ProcessResult plain = Prefs({"reset"});
  EXPECT_EQ(plain.status, 3);
  EXPECT_THAT(plain.err, HasSubstr("`kestrel prefs reset --force` moves " + file.string() + " aside"));
  ProcessResult forced = Prefs({"reset", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_THAT(forced.out, HasSubstr("moved the store aside to " + file.string() + ".damaged-"));
  std::vector<std::filesystem::path> aside;
  // The end of the name is a timestamp the test can't predict, so the copy is found by its
  // beginning; rfind from position 0 matches only there. The prefix is spelled out and must follow
  // any change to kPrefsFileName.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testing::ReadFile(aside[0]), garbage);
  EXPECT_EQ(Prefs({"set", "haveCoins", "1"}).status, 0);
  EXPECT_EQ(Prefs({"dump"}).out, "haveCoins\tint\t1\n");
  // The whole output is compared, so a line about moving the store aside would fail here.
  EXPECT_EQ(Prefs({"reset", "--force"}).out, "reset: 1 key deleted\n") << "a sound store is only emptied";
}

TEST_F(PrefsCommandTest, PathNamesTheDataDirectoryAndTheStore) {
  ProcessResult path = Prefs({"path"});
  EXPECT_EQ(path.status, 0);
  EXPECT_EQ(path.out, "data directory\t" + dir.path().string() + "\nstore\t" + (dir.path() / kPrefsFileName).string() +
                          "\n");
}

}  // namespace
}  // namespace kestrel
