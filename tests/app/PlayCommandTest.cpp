/*
 * Runs scripts, piped input and recordings through the program and compares its status, errors and
 * printed timeline; one typed session calls PlayCommand directly on string streams. Play and
 * Replay build the command lines around a data directory and a recording file in the test's
 * temporary folder. Within a test the store carries over from one played run to the next unless
 * --fresh is passed, so the order of the runs matters. The boot scenario at the end uses the
 * game's own content and then opens the store itself to see what was saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/PlayCommand.h"
#include "support/KestrelProcess.h"
#include "platform/DataDirectory.h"
#include "platform/SqlitePrefsStore.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProcessResult;
using testing::RunKestrel;
using testing::Source;

const std::string kFixtureContent = Source("tests/fixtures/app/content");
const std::string kScripts = Source("tests/fixtures/app/scripts/");

class PlayCommandTest : public ::testing::Test {
 protected:
  // Leaves --fresh to the caller: without it a run starts from the store the previous Play in the
  // same test left in data(). The extra arguments go last.
  ProcessResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"play",          "--content", kFixtureContent,  "--data-dir",
                                     data().string(), "--script",  kScripts + script};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunKestrel(args);
  }
  // Names no script, seed or data directory, so whatever a replay needs of these has to come from
  // the recording.
  ProcessResult Replay(const std::string& recording, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"replay", "--content", kFixtureContent, recording};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunKestrel(args);
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  std::string recording() const { return (dir.path() / "run.json").string(); }
  testing::TempDir dir;
};

TEST_F(PlayCommandTest, AFailedTapReportsItsFileAndLineAndTheRunEndsInOneVerdict) {
  ProcessResult run = Play("failures.txt", {"--fresh"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kScripts + "failures.txt:2: tap Canvas/Missing: no object at 'Canvas/Missing'\n");
  EXPECT_THAT(run.out, HasSubstr("[   0.000] scene      activate Boot\n"));
  EXPECT_THAT(run.out, HasSubstr("[   0.000] script     line 2: tap Canvas/Missing\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("line 3"))) << "the script went on after a failure";
  EXPECT_THAT(run.out, HasSubstr("verdict    FAILED at " + kScripts +
                                 "failures.txt:2: tap Canvas/Missing: no object at 'Canvas/Missing'\n"));

  // With --json each output line is an object of its own. The verdict is printed though --show
  // asks for scene lines only, and it has to come last, since the loop keeps just the final line.
  ProcessResult json = Play("failures.txt", {"--json", "--show", "scene"});
  std::istringstream lines(json.out);
  std::string last;
  for (std::string line; std::getline(lines, line);) last = line;
  nlohmann::json verdict = nlohmann::json::parse(last);
  EXPECT_EQ(verdict.at("kind"), "verdict");
  EXPECT_EQ(verdict.at("passed"), false);
  EXPECT_EQ(verdict.at("line"), 2);
  EXPECT_EQ(verdict.at("file"), kScripts + "failures.txt");
}

TEST_F(PlayCommandTest, ARecordedRunReplaysToTheSameTimeline) {
  // The second run starts from the store the first one filled, which the recording must carry.
  ASSERT_EQ(Play("menu.txt", {"--fresh"}).status, 0);
  ProcessResult played = Play("menu.txt", {"--seed", "7", "--record", recording()});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_THAT(played.out, HasSubstr("sound      click from Clicker (volume 0.5)"));
  EXPECT_THAT(played.out, HasSubstr("scene      activate MM"));
  // A change is reported once, at the topmost object that changed.
  EXPECT_THAT(played.out, HasSubstr("[   0.000] ui         shown Canvas\n"));
  EXPECT_THAT(played.out, Not(HasSubstr("shown Canvas/Title")));
  // The dump lists what is on screen and which buttons can be pressed.
  EXPECT_THAT(played.out, HasSubstr("Canvas/Title \"Kestrel\"\n"));
  EXPECT_THAT(played.out, HasSubstr("Canvas/Start [button]\n"));
  EXPECT_THAT(played.out, HasSubstr("Canvas/Locked [button, not interactable]\n"));
  EXPECT_THAT(played.out, Not(HasSubstr("Canvas/Panel")));
  EXPECT_THAT(played.out, HasSubstr("verdict    passed: 8 commands, 2 expectations\n"));

  ProcessResult replayed = Replay(recording());
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  // The entire timeline has to match, times included, though the replay was given neither the seed
  // 7 nor the filled store.
  EXPECT_EQ(replayed.out, played.out);

  ProcessResult json = Replay(recording(), {"--json", "--show", "scene,sound"});
  std::istringstream lines(json.out);
  std::vector<std::string> kinds;
  for (std::string line; std::getline(lines, line);) kinds.push_back(nlohmann::json::parse(line).at("kind"));
  // Exactly five lines: the ui lines are filtered out by --show, while a script line and the
  // verdict come through without being named.
  EXPECT_THAT(kinds, ::testing::ElementsAre("scene", "sound", "script", "scene", "verdict"));
}

// The recording keeps each command's outcome and the timeline's hash, so that a replay that
// goes otherwise fails at the first line that differs; --update accepts what the replay did.
TEST_F(PlayCommandTest, AReplayFailsWhereTheRunGoesAnotherWayAndUpdateAcceptsIt) {
  ASSERT_EQ(Play("menu.txt", {"--fresh", "--record", recording()}).status, 0);
  const std::string original = testing::ReadFile(recording());
  // Starts from the original text each time, so edits do not pile up. EXPECT_NE does not leave the
  // lambda, hence the second test: replace at npos would throw.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = original;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    testing::WriteFile(recording(), text);
  };

  // Changes the command but not the outcome stored with it: the recording still says passed, while
  // the title on screen is "Kestrel", not "Falcon".
  edited("expect-text Canvas/Title Kestrel", "expect-text Canvas/Title Falcon");
  ProcessResult wrong = Replay(recording());
  EXPECT_EQ(wrong.status, 1);
  EXPECT_THAT(wrong.err, HasSubstr(kScripts + "menu.txt:2: expect-text Canvas/Title Falcon: the outcome changed: "
                                              "the recording says passed, the replay failed (found text 'Kestrel')"));
  EXPECT_THAT(wrong.out, HasSubstr("verdict    FAILED at " + kScripts + "menu.txt:2:"));

  // The game showed something else before the fourth command than when it was recorded.
  nlohmann::json doc = nlohmann::json::parse(original);
  doc["commands"][3]["timeline"] = "0123456789abcdef";
  testing::WriteFile(recording(), doc.dump(1));
  ProcessResult diverged = Replay(recording());
  EXPECT_EQ(diverged.status, 1);
  EXPECT_THAT(diverged.err, HasSubstr("menu.txt:5: key Escape: before this command the game went another way than in "
                                      "the recording (timeline "));
  ProcessResult update = Replay(recording(), {"--update"});
  EXPECT_EQ(update.status, 0) << update.err;
  // The game itself did not change, so the accepted hash is the one first recorded and the file is
  // restored byte for byte.
  EXPECT_EQ(testing::ReadFile(recording()), original);
  EXPECT_EQ(Replay(recording()).status, 0);
}

TEST_F(PlayCommandTest, TheReplayOfAFailedRunFailsAgain) {
  // A failing run still has to leave a usable recording, or there would be nothing to replay.
  ASSERT_EQ(Play("failures.txt", {"--fresh", "--record", recording()}).status, 1);
  ProcessResult replayed = Replay(recording());
  EXPECT_EQ(replayed.status, 1);
  EXPECT_THAT(replayed.err, HasSubstr("failures.txt:2: tap Canvas/Missing: no object at 'Canvas/Missing'"));
  // The failure matches the recorded one, so it is reported as the command's own error and not as
  // a departure from the recording.
  EXPECT_THAT(replayed.err, Not(HasSubstr("outcome changed")));
}

// Without a terminal the input is a script like any other: read whole and checked first.
TEST_F(PlayCommandTest, APipedInputIsCheckedWholeBeforeTheGameStarts) {
  const std::vector<std::string> args = {"play", "--content", kFixtureContent, "--data-dir", data().string(),
                                         "--fresh", "--show", "script"};
  ProcessResult bad = RunKestrel(args, "expect-scene Boot\nfly\nexpect-text Canvas/Title Nope\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "stdin:2: unknown command 'fly'\n");
  EXPECT_EQ(bad.out, "");
  ProcessResult failed = RunKestrel(args, "expect-scene Boot\nexpect-text Canvas/Title Nope\nexpect-pref v1.0 1\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.err, HasSubstr("stdin:2: expect-text Canvas/Title Nope: found text 'Kestrel'"));
  EXPECT_THAT(failed.out, Not(HasSubstr("line 3"))) << "a script stops at its first failure";
}

// A person at a terminal gets a prompt, the command list on `help`, and a malformed line is
// reported and skipped; a failed expectation still fails the run.
TEST_F(PlayCommandTest, ATypedSessionPromptsHelpsAndSkipsMalformedLines) {
  std::istringstream in("help\nfly\npress Fire\nexpect-scene Boot\nexpect-text Canvas/Title Nope\nquit\n");
  std::ostringstream out, err;
  PlayOptions options;
  options.run.contentDir = kFixtureContent;
  options.run.dataDir = data().string();
  options.run.fresh = true;
  options.run.show = "script";
  EXPECT_EQ(PlayCommand(in, out, err, true).Play(options), 1);
  EXPECT_THAT(err.str(), HasSubstr("kestrel> "));
  EXPECT_THAT(err.str(), HasSubstr("  wait-text PATH TEXT [TIMEOUT]\n"));
  EXPECT_THAT(err.str(), HasSubstr("stdin:2: unknown command 'fly'\n"));
  EXPECT_THAT(err.str(), HasSubstr("stdin:3: unknown button 'Fire' (buttons: Fire1)\n"));
  EXPECT_THAT(err.str(), HasSubstr("stdin:5: expect-text Canvas/Title Nope: found text 'Kestrel'\n"));
  EXPECT_THAT(out.str(), HasSubstr("line 6: quit"));
  EXPECT_THAT(out.str(), HasSubstr("verdict    FAILED at stdin:5:"));
}

// A fresh start empties the store and the analytics log, but only once the game can start: a
// run refused for its content leaves both as they were.
TEST_F(PlayCommandTest, FreshClearsTheStoreAndTheAnalyticsOnlyWhenTheGameStarts) {
  // Fills the store so that the refused run has something to lose; v1.0 is read back below.
  ASSERT_EQ(Play("menu.txt", {"--fresh"}).status, 0);
  const auto analytics = data() / "analytics.jsonl";
  testing::WriteFile(analytics, "{\"old\": true}\n");
  ProcessResult refused = RunKestrel({"play", "--content", (dir.path() / "none").string(), "--data-dir",
                                      data().string(), "--fresh"}, "quit\n");
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(testing::ReadFile(analytics), "{\"old\": true}\n");
  EXPECT_EQ(RunKestrel({"prefs", "--data-dir", data().string(), "get", "v1.0"}).out, "1\n");

  ASSERT_EQ(RunKestrel({"play", "--content", kFixtureContent, "--data-dir", data().string(), "--fresh"}, "quit\n")
                .status,
            0);
  EXPECT_THAT(testing::ReadFile(analytics), Not(HasSubstr("old")));
}

// The game's own content and boot script, from the consent dialog to the main menu.
TEST(BootScenarioTest, AFreshStartAcceptsConsentAndReachesTheMainMenu) {
  testing::TempDir dir;
  ProcessResult run = RunKestrel({"play", "--content", Source("content"), "--data-dir", dir.path().string(), "--fresh",
                                  "--script", Source("content/playtests/boot.txt")});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_THAT(run.out, HasSubstr("scene      activate Consent"));
  EXPECT_THAT(run.out, HasSubstr("scene      activate MM"));

  // Opened once the program has exited, which shows what reached the disk rather than what the
  // game held in memory.
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir.path() / kPrefsFileName);
  ASSERT_TRUE(opened.store) << opened.error;
  const PrefsStore& store = *opened.store;
  EXPECT_EQ(store.GetInt("IsFirstTime"), 1);
  EXPECT_EQ(store.GetInt("v1.0"), 1);
  EXPECT_EQ(store.GetInt("haveCoins"), 1000);
  // The name's value is left open; it only has to be stored and not empty.
  EXPECT_FALSE(store.GetString("PlayerName").empty());
}

}  // namespace
}  // namespace kestrel
