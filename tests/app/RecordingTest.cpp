/*
 * Checks that a Recording comes back unchanged from its JSON file and that malformed JSON is
 * refused with a reason. The first test fills a recording by hand, takes it through Save and Load
 * and compares the two; the second gives broken texts straight to FromJsonText. No game is run, so
 * the frames and timeline stamps are made-up values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/KestrelProcess.h"
#include "app/Recording.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;

TEST(RecordingTest, SavesAndLoadsEverythingAReplayNeeds) {
  Recording recording;
  // The largest 64-bit unsigned value; it would change if the seed passed through a double or a
  // signed integer on its way.
  recording.seed = 18446744073709551615ull;
  recording.script = "boot.txt";
  // One preference of each kind. 0.1f has no exact binary form, so the file needs enough digits to
  // give the same float back, and the quotes in the name must be escaped.
  recording.prefs = {{"Coins", 120}, {"Volume", 0.1f}, {"Name", std::string("Rook \"7\"")}};
  recording.frames = 300;
  recording.timeline = "00000000000000ff";
  // The first command starts and ends at frame 0 and passes, which is an empty failure; the second
  // runs from frame 120 to 150 and fails with a text. Both outcomes must survive the file.
  recording.commands = {{0, {3, "tap", {"Canvas/Main Menu/Play"}}, 0, std::nullopt, "0000000000000001"},
                        {120, {4, "hold", {"Fire1", "0.5"}}, 150, "found 'x'", "0000000000000002"}};
  testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(recording.Save(dir.path() / "run.json", error)) << error;
  std::optional<Recording> loaded = Recording::Load(dir.path() / "run.json", error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->seed, recording.seed);
  EXPECT_EQ(loaded->frames, 300);
  ASSERT_EQ(loaded->prefs.size(), 3u);
  EXPECT_EQ(loaded->prefs[1].value, PrefValue(0.1f));
  EXPECT_EQ(loaded->prefs[2].value, PrefValue(std::string("Rook \"7\"")));
  ASSERT_EQ(loaded->commands.size(), 2u);
  EXPECT_EQ(loaded->commands[0].command.args[0], "Canvas/Main Menu/Play");
  EXPECT_EQ(loaded->commands[1].frame, 120);
  EXPECT_EQ(loaded->commands[1].command.line, 4);
  EXPECT_EQ(loaded->commands[1].until, 150);
  EXPECT_EQ(loaded->commands[0].failure, std::nullopt);
  EXPECT_EQ(loaded->commands[1].failure, "found 'x'");
  EXPECT_EQ(loaded->commands[1].timeline, "0000000000000002");
  EXPECT_EQ(loaded->script, "boot.txt");
  EXPECT_EQ(loaded->timeline, "00000000000000ff");
  // Comparing the full text also covers written fields that have no check of their own above, such
  // as the first command's timeline.
  EXPECT_EQ(loaded->ToJsonText(), recording.ToJsonText());
}

TEST(RecordingTest, RejectsMalformedRecordingsWithTheReason) {
  // A sound beginning that leaves the object open; each row closes it with its own prefs and
  // commands. Its 10 frames are the upper limit for the command frames below.
  const std::string head =
      R"({"format": "kestrel-recording", "version": 2, "seed": 1, "script": "s", "frames": 10, "timeline": "0", )";
  const std::string at = R"("until": 5, "outcome": "passed", "timeline": "0", )";
  struct Case {
    std::string text;
    const char* reason;
  };
  // Commands must stay in frame order: the lower limit starts at 0 and rises to the frame of the
  // command before, so frame 4 after frame 5 is outside 5..10. A command may not end before it
  // starts (6 to 5), and its text goes through the script parser's rules, so `fly away` is unknown
  // here too.
  const Case cases[] = {
      {"[1, 2", "not valid JSON"},
      {R"({"format": 3})", "not a kestrel recording"},
      {R"({"format": "kestrel-recording", "version": 1})", "version 1 is not supported (expected 2)"},
      {head + R"("prefs": []})", "a recording needs \"seed\", \"script\", \"frames\""},
      {R"({"format": "kestrel-recording", "version": 2, "seed": 1, "script": "s", "frames": 99999999999,
          "timeline": "0", "prefs": [], "commands": []})", "\"frames\" (0 to 5184000)"},
      {head + R"("prefs": [{"key": "A", "kind": "int", "value": 1.5}], "commands": []})",
       "preference 'A' has no value of kind 'int'"},
      {head + R"("prefs": [{"key": "A", "kind": "bool", "value": true}], "commands": []})", "kind 'bool'"},
      {head + R"("prefs": [], "commands": [{"frame": 11, "until": 11, "outcome": "passed", "timeline": "0",
                                            "line": 1, "command": "dump"}]})", "outside 0..10"},
      {head + R"("prefs": [], "commands": [{"frame": 5, )" + at + R"("line": 1, "command": "dump"},
                                           {"frame": 4, )" + at + R"("line": 2, "command": "dump"}]})",
       "outside 5..10"},
      {head + R"("prefs": [], "commands": [{"frame": 6, "until": 5, "outcome": "passed", "timeline": "0",
                                            "line": 1, "command": "dump"}]})", "runs from frame 6 to 5"},
      {head + R"("prefs": [], "commands": [{"frame": 1, )" + at + R"("line": 1, "command": "fly away"}]})",
       "unknown command 'fly'"},
      {head + R"("prefs": [], "commands": [{"frame": 1, "until": 5, "outcome": "maybe", "timeline": "0",
                                            "line": 1, "command": "dump"}]})", "neither \"passed\""},
      {head + R"("prefs": [], "commands": [{"frame": 1, "line": 1, "command": "dump"}]})",
       "a command needs a \"frame\", an \"until\""},
  };
  for (const Case& c : cases) {
    // Declared anew for each row, so a reason left over from the row before can't satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(Recording::FromJsonText(c.text, error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.text;
  }
}

}  // namespace
}  // namespace kestrel
