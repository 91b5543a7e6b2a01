#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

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

class PlayCommandTest : public ::testing::Test {
 protected:
  ProcessResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"play",       "--content", kFixtureContent, "--data-dir",
                                     data().string(), "--script", Source("tests/fixtures/app/scripts/" + script)};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunKestrel(args);
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  testing::TempDir dir;
};

TEST_F(PlayCommandTest, AFailedTapReportsItsLineAndWhatWasFoundAndStillPrintsTheTimeline) {
  ProcessResult run = Play("failures.txt", {"--fresh"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "line 2: tap Canvas/Missing: no object at 'Canvas/Missing'\n");
  EXPECT_THAT(run.out, HasSubstr("[   0.000] scene      activate Boot\n"));
  EXPECT_THAT(run.out, HasSubstr("[   0.000] script     line 2: tap Canvas/Missing\n"));
  EXPECT_THAT(run.out, Not(HasSubstr("line 3"))) << "the script went on after a failure";
}

TEST_F(PlayCommandTest, ARecordedRunReplaysToTheSameTimeline) {
  // The second run starts from the store the first one filled, which the recording must carry.
  ASSERT_EQ(Play("menu.txt", {"--fresh"}).status, 0);
  const std::string recording = (dir.path() / "run.json").string();
  ProcessResult played = Play("menu.txt", {"--seed", "7", "--record", recording});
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

  ProcessResult replayed = RunKestrel({"replay", "--content", kFixtureContent, recording});
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, played.out);

  ProcessResult json =
      RunKestrel({"replay", "--content", kFixtureContent, "--json", "--show", "scene,sound", recording});
  std::istringstream lines(json.out);
  std::vector<std::string> kinds;
  for (std::string line; std::getline(lines, line);) kinds.push_back(nlohmann::json::parse(line).at("kind"));
  EXPECT_THAT(kinds, ::testing::ElementsAre("scene", "sound", "script", "scene"));
}

TEST_F(PlayCommandTest, TypedCommandsRunUntilTheEndOfInputAndBadLinesAreSkipped) {
  ProcessResult run = RunKestrel({"play", "--content", kFixtureContent, "--data-dir", data().string(), "--fresh",
                                  "--show", "script"},
                                 "expect-scene Boot\nfly\nexpect-text Canvas/Title Nope\nexpect-pref v1.0 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("line 2: unknown command 'fly' (skipped)"));
  EXPECT_THAT(run.err, HasSubstr("line 3: expect-text Canvas/Title Nope: found text 'Kestrel'"));
  EXPECT_THAT(run.out, HasSubstr("line 4: expect-pref v1.0 1"));
}

// The game's own content and boot script, from the consent dialog to the main menu.
TEST(BootScenarioTest, AFreshStartAcceptsConsentAndReachesTheMainMenu) {
  testing::TempDir dir;
  ProcessResult run = RunKestrel({"play", "--content", Source("content"), "--data-dir", dir.path().string(), "--fresh",
                                  "--script", Source("content/playtests/boot.txt")});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_THAT(run.out, HasSubstr("scene      activate Consent"));
  EXPECT_THAT(run.out, HasSubstr("scene      activate MM"));

  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir.path() / kPrefsFileName);
  ASSERT_TRUE(opened.store) << opened.error;
  const PrefsStore& store = *opened.store;
  EXPECT_EQ(store.GetInt("IsFirstTime"), 1);
  EXPECT_EQ(store.GetInt("v1.0"), 1);
  EXPECT_EQ(store.GetInt("haveCoins"), 1000);
  EXPECT_FALSE(store.GetString("PlayerName").empty());
}

}  // namespace
}  // namespace kestrel
