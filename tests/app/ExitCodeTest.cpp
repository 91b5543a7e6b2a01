// The program's exit statuses as the README promises them: 0 passed, 1 a failed expectation,
// 2 a malformed script or option, 3 the game cannot start. One table, every command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataDirectory.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProcessResult;
using testing::RunKestrel;
using testing::Source;

const std::string kContent = Source("tests/fixtures/app/content");
const std::string kScripts = Source("tests/fixtures/app/scripts/");

// One row of the table. The fields are filled by position, so input stands last with a default and
// a row that sends nothing on standard input can leave it out.
struct ExitCase {
  const char* name;
  std::vector<std::string> args;  // "DIR" stands for the case's own folder
  int status;
  const char* said;  // in the errors, or in the output for status 0
  std::string input = "";
};

class ExitCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Content whose start scene is sound but one of whose later scenes is faulty.
    fs::copy(kContent, faulty(), fs::copy_options::recursive);
    // An unknown component type in MM is the one fault added, which the last row counts as "1
    // fault in". The start scene stays sound, so a program that checked a scene only on loading it
    // would start the game and fail the row that expects 3.
    testing::WriteFile(faulty() / "scenes/MM.json",
                       R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // 4096 bytes of 'x' lack the header of an SQLite file, so the store is there but cannot be
    // opened as a database.
    testing::WriteFile(dir.path() / "damaged/prefs.db", std::string(4096, 'x'));
    testing::WriteFile(dir.path() / "a-file", "x");
    fs::create_directories(dir.path() / "a-folder");
  }
  fs::path faulty() const { return dir.path() / "faulty"; }
  // Works on its own copy, leaving the table as written. Only a leading DIR is replaced: with the
  // folder /tmp/t, "DIR/data" loses its first three characters and becomes "/tmp/t/data", while
  // "--fresh" passes unchanged.
  std::vector<std::string> Expand(std::vector<std::string> args) const {
    for (std::string& a : args)
      if (a.rfind("DIR", 0) == 0) a = dir.path().string() + a.substr(3);
    return args;
  }
  testing::TempDir dir;
};

TEST_F(ExitCodeTest, EveryCaseEndsWithItsDocumentedStatus) {
  // --fresh keeps a row built on this from depending on the preferences an earlier row left in
  // DIR/data. With no --script added, the commands come from standard input.
  const std::vector<std::string> play = {"play", "--content", kContent, "--data-dir", "DIR/data", "--fresh"};
  // Both lists are taken by value, so appending to head leaves play as it was for the next row.
  auto with = [](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Rows run from top to bottom on shared folders, so order can matter: "a missing key" expects no
  // A in DIR/data, right after a set of A to "12x" was refused. The seed 18446744073709551616 is
  // 2^64, one more than the largest 64-bit unsigned value.
  const ExitCase cases[] = {
      {"a passing script", with(play, {"--script", kScripts + "menu.txt"}), 0, "passed: 8 commands"},
      {"a failed command", with(play, {"--script", kScripts + "failures.txt"}), 1, "failures.txt:2:"},
      {"a failed expectation on stdin", play, 1, "stdin:1: expect-scene MM: found scene 'Boot'", "expect-scene MM\n"},
      {"help", {"help"}, 0, "Subcommands:"},
      {"help for a command", {"help", "play"}, 0, "--record"},
      {"help for an unknown command", {"help", "plya"}, 2, "unknown command 'plya' (did you mean 'play'?)"},
      {"no command", {}, 2, "Usage:"},
      {"an unknown command", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
      {"a mistyped command", {"plya"}, 2, "unknown command 'plya' (did you mean 'play'?)"},
      {"a mistyped subcommand", {"prefs", "dumb"}, 2, "unknown command 'dumb' (did you mean 'dump'?)"},
      {"a missing subcommand", {"prefs"}, 2, "'prefs' needs a command: dump, get, set, reset, path"},
      {"an argument too many", {"prefs", "get", "A", "B"}, 2, "not expected: B"},
      {"an unknown option", with(play, {"--sed", "3"}), 2, "unknown option '--sed' (did you mean '--seed'?)"},
      {"a seed that is no number", with(play, {"--seed", "abc"}), 2, "--seed: 'abc' is not a whole number"},
      {"a seed past 2^64-1", with(play, {"--seed", "18446744073709551616"}), 2, "from 0 to 18446744073709551615"},
      {"a negative seed", with(play, {"--seed", "-1"}), 2, "--seed: '-1' is not a whole number"},
      {"no missions", {"autoplay", "story", "--missions", "0"}, 2, "--missions: '0' is not a whole number from 1"},
      {"a script that is a folder", with(play, {"--script", "DIR/a-folder"}), 2, "a-folder is not a file"},
      {"a script that is missing", with(play, {"--script", "DIR/none.txt"}), 2, "none.txt does not exist"},
      {"a malformed line on stdin", play, 2, "stdin:2: unknown command 'fly'", "expect-scene Boot\nfly\n"},
      {"an unknown --show kind", with(play, {"--show", "sounds"}), 2, "unknown kind 'sounds'", "quit\n"},
      {"a recording that is not one", {"replay", "DIR/a-file"}, 2, "not valid JSON"},
      {"no content", {"play", "--content", "DIR/none", "--data-dir", "DIR/data"}, 3, "found no content (build.json)"},
      {"faulty content", {"play", "--content", "DIR/faulty", "--data-dir", "DIR/data"}, 3, "MM.json", "quit\n"},
      {"a --record path that is a folder", with(play, {"--record", "DIR/a-folder"}), 3,
       "a-folder exists and is not a regular file", "quit\n"},
      {"a --record path in no folder", with(play, {"--record", "DIR/none/run.json"}), 3, "does not exist", "quit\n"},
      {"a damaged store for play", {"play", "--content", kContent, "--data-dir", "DIR/damaged"}, 3,
       "prefs reset --force", "quit\n"},
      {"a damaged store for prefs dump", {"prefs", "--data-dir", "DIR/damaged", "dump"}, 3, "prefs reset --force"},
      {"a damaged store for prefs set", {"prefs", "--data-dir", "DIR/damaged", "set", "haveCoins", "1"}, 3, "damaged"},
      {"a data directory that is a file", {"prefs", "--data-dir", "DIR/a-file", "dump"}, 3, "is not a folder"},
      {"a data directory that is a file, set", {"prefs", "--data-dir", "DIR/a-file", "set", "haveCoins", "1"}, 3,
       "is not a folder"},
      {"a value that does not fit", {"prefs", "--data-dir", "DIR/data", "set", "A", "12x", "--int"}, 2,
       "'12x' is not an int value"},
      {"a missing key", {"prefs", "--data-dir", "DIR/data", "get", "A"}, 1, "no key 'A'"},
      {"check on faulty content", {"check", "--content", "DIR/faulty"}, 1, "1 fault in"},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessResult run = RunKestrel(Expand(c.args), c.input);
    EXPECT_EQ(run.status, c.status) << run.err;
    // A successful run is judged by its output, the others by their errors. Expand takes a list,
    // so the text is wrapped in one and taken out again, which lets it begin with DIR too.
    EXPECT_THAT(c.status == 0 ? run.out : run.err, HasSubstr(Expand({c.said})[0]));
    // A run that cannot start or is malformed shows no game at all.
    if (c.status >= 2) {
      // Status 1 is exempt because a failed expectation comes after the game has started and
      // printed its scenes.
      EXPECT_THAT(run.out, Not(HasSubstr("scene      activate"))) << run.out;
    }
  }
  // The rows on the damaged store, a play, a dump and a set, must refuse it without repairing or
  // rewriting a byte.
  EXPECT_EQ(testing::ReadFile(dir.path() / "damaged/prefs.db"), std::string(4096, 'x'));
}

}  // namespace
}  // namespace kestrel
