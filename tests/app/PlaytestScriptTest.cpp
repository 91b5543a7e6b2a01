/*
 * Checks playtest scripts at three depths: lines of text given to PlaytestScript, parsed commands
 * given to InputNames, and whole script files given to the kestrel program. The parser settles
 * verbs, argument counts and numbers, while InputNames::Check judges the button, axis and key
 * names that the parser lets through. Tests that start the program write a script to a temporary
 * directory first, then expect exit status 2 and a line number in the error text. Each test builds
 * its own input, so none depends on another having run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "support/KestrelProcess.h"
#include "app/InputNames.h"
#include "app/PlaytestScript.h"

namespace kestrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(PlaytestScriptTest, ReadsCommandsWithQuotesCommentsAndLineNumbers) {
  std::istringstream in(
      "# boot\n"
      "\n"
      "tap Canvas/Consent/Accept   # the first screen\n"
      "expect-text \"Canvas/Main Menu/Title\" \"Kestrel \\\"Alpha\\\"\"\n"
      "wait-scene MM 12.5\n"
      "type Canvas/Name \"\"\n");
  PlaytestScript script = PlaytestScript::Parse(in);
  ASSERT_TRUE(script.errors().empty());
  const auto& c = script.commands();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].verb, "tap");
  EXPECT_THAT(c[0].args, ElementsAre("Canvas/Consent/Accept"));
  EXPECT_EQ(c[1].line, 4);
  EXPECT_THAT(c[1].args, ElementsAre("Canvas/Main Menu/Title", "Kestrel \"Alpha\""));
  // Number counts arguments from zero, so Number(1) is the second one, 12.5. The error messages
  // count from one and would call it argument 2.
  EXPECT_DOUBLE_EQ(c[2].Number(1), 12.5);
  // A quoted empty string must stay an argument of its own; if it were dropped, `type` would be
  // left with one.
  EXPECT_THAT(c[3].args, ElementsAre("Canvas/Name", ""));
}

TEST(PlaytestScriptTest, TextReadsBackAsTheSameCommand) {
  // These lines hold what Text has to quote or escape to be read again: spaces, quotes, a '#' that
  // starts no comment, an empty argument and a backslash.
  for (const char* line : {"tap A/B", "expect-text \"A B/C\" \"say \\\"hi\\\" # not a comment\"", "type X \"\"",
                           "expect-log \"back\\\\slash\"", "dump"}) {
    auto first = PlaytestScript::ParseLine(line, 1);
    ASSERT_TRUE(first.command) << line;
    // The written text is parsed again instead of being compared with the source line, so Text may
    // quote differently as long as the command stays the same.
    auto again = PlaytestScript::ParseLine(first.command->Text(), 1);
    ASSERT_TRUE(again.command) << first.command->Text();
    EXPECT_EQ(again.command->verb, first.command->verb);
    EXPECT_EQ(again.command->args, first.command->args) << line;
  }
}

TEST(PlaytestScriptTest, RejectsMalformedLinesWithTheReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Limits and spelling are both tried: 90000 is over the 86400 seconds allowed, while 1e3 is
  // refused for its form although 1000 would fit the range.
  const Case cases[] = {
      {"jump", "unknown command 'jump'"},
      {"tap", "'tap' takes 1 argument, got 0"},
      {"tap A B", "'tap' takes 1 argument, got 2"},
      {"wait-text A B 3 4", "'wait-text' takes 2 to 3 arguments, got 4"},
      {"wait soon", "'wait' needs a number of seconds from 0 to 86400 as argument 1, got 'soon'"},
      {"wait -1", "got '-1'"},
      {"hold Fire1 90000", "got '90000'"},
      {"wait 1e3", "got '1e3'"},
      {"wait nan", "got 'nan'"},
      {"slide A/B 0.5x", "'slide' needs a number as argument 2"},
      {"select A/B 1.5", "'select' needs a whole number of 0 or more as argument 2"},
      {"select A/B -1", "got '-1'"},
      {"wait-scene MM later", "argument 2, got 'later'"},
      {"expect-text A \"open", "a quoted argument is not closed"},
  };
  for (const Case& c : cases) {
    // ParseLine sees a single line and can't count, so the caller gives the number, and the error
    // must carry that 7 back.
    auto result = PlaytestScript::ParseLine(c.line, 7);
    EXPECT_FALSE(result.command) << c.line;
    ASSERT_TRUE(result.error) << c.line;
    EXPECT_EQ(result.error->line, 7);
    EXPECT_THAT(result.error->reason, HasSubstr(c.reason)) << c.line;
  }
}

TEST(PlaytestScriptTest, TheProgramRejectsAMalformedScriptBeforeTheGameStarts) {
  testing::TempDir dir;
  const auto script = dir.path() / "bad.txt";
  testing::WriteFile(script, "wait 1\nfly away\ntap\nwait x\n");
  testing::ProcessResult run = testing::RunKestrel(
      {"play", "--script", script.string(), "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr(script.string() + ":2: unknown command 'fly'"));
  EXPECT_THAT(run.err, HasSubstr(script.string() + ":3: 'tap' takes 1 argument, got 0"));
  EXPECT_THAT(run.err, HasSubstr(script.string() + ":4: 'wait' needs a number"));
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data")) << "the store was opened for a rejected script";
}

// The names a script may press, hold, turn and key are the content's; a mistyped one is a
// parse error, not a press the game never hears.
TEST(PlaytestScriptTest, InputNamesAreCheckedAgainstTheContentsDeclaration) {
  std::string error;
  // The names come from the project's real content, so a button or axis added there also changes
  // the full lists expected in the messages below.
  std::optional<InputNames> names = InputNames::Read(testing::Source("content"), error);
  ASSERT_TRUE(names) << error;
  struct Case {
    const char* line;
    const char* reason;  // empty: accepted
  };
  // Button names are matched by case (fire1 is not Fire1), but `key S` is accepted where the
  // declaration lists s. `tap Fire` passes because the argument of tap is not a button name.
  const Case cases[] = {
      {"press Fire1", ""},
      {"hold Jump 0.5", ""},
      {"axis \"Mouse X\" 0.5", ""},
      {"key S", ""},
      {"tap Fire", ""},
      {"press Fire", "unknown button 'Fire' (buttons: Crouch, Fire1, Jump, Run1, Use)"},
      {"release fire1", "unknown button 'fire1'"},
      {"hold Shoot 1", "unknown button 'Shoot'"},
      {"axis MouseX 1", "unknown axis 'MouseX' (axes: Horizontal, Mouse X, Mouse Y, Vertical)"},
      {"key Escape", "unknown key 'Escape' (keys: s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto parsed = PlaytestScript::ParseLine(c.line, 1);
    // Every row must parse, the unknown names included; only Check may refuse them.
    ASSERT_TRUE(parsed.command);
    std::optional<std::string> reason = names->Check(*parsed.command);
    if (*c.reason)
      EXPECT_THAT(reason.value_or("(accepted)"), HasSubstr(c.reason));
    else
      EXPECT_EQ(reason, std::nullopt);
  }

  testing::TempDir dir;
  // List positions in the messages start at zero, so the empty second name is reported as axes[1].
  const std::pair<const char*, const char*> malformed[] = {
      {R"({"buttons": "Fire1"})", "inputs.json: buttons: expected a list of names"},
      {R"({"axes": ["Horizontal", ""]})", "inputs.json: axes[1]: expected a name"},
      {R"({"triggers": []})", "inputs.json: triggers: unknown key 'triggers'"},
      {"[1", "inputs.json: expected a JSON object"},
  };
  for (const auto& [text, reason] : malformed) {
    testing::WriteFile(dir.path() / "content" / InputNames::kFileName, text);
    // Read is given the directory and finds the file in it by its fixed name; each pass overwrites
    // the file of the pass before.
    EXPECT_FALSE(InputNames::Read((dir.path() / "content").string(), error)) << text;
    EXPECT_THAT(error, HasSubstr(reason));
  }
  const auto script = dir.path() / "fire.txt";
  testing::WriteFile(script, "wait 1\npress Fire\n");
  testing::ProcessResult run = testing::RunKestrel({"play", "--script", script.string(), "--data-dir",
                                                    (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr(script.string() + ":2: unknown button 'Fire' (buttons: Crouch, Fire1, Jump, Run1, Use)"));
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

TEST(PlaytestScriptTest, ScriptTextIsPrintedWithItsRawBytesEscaped) {
  // Well-formed UTF-8 passes unchanged, but control bytes, a byte order mark and bytes that form
  // no valid sequence are written as escapes. Some literals are split because a hex escape in C++
  // takes in every hex digit after it: "\x07B" would be a single character.
  const std::pair<std::string, std::string> cases[] = {
      {"tap A/B", "tap A/B"},
      {"expect-text A \"caf\xc3\xa9 \xe2\x82\xac\"", "expect-text A \"caf\xc3\xa9 \xe2\x82\xac\""},
      {"\xef\xbb\xbf" "wait 1", "\\ufeffwait 1"},
      {"tap A\x07" "B\x1b[2J", "tap A\\x07B\\x1b[2J"},
      {"type A \xff\xfe", "type A \\xff\\xfe"},
      {"type A \xc3", "type A \\xc3"},
      {"type A \xc0\xaf", "type A \\xc0\\xaf"},
      {"type A \xed\xa0\x80", "type A \\xed\\xa0\\x80"},
      {"type A \x7f", "type A \\x7f"},
  };
  for (const auto& [raw, shown] : cases) EXPECT_EQ(PlaytestScript::Printable(raw), shown) << shown;

  testing::TempDir dir;
  const auto script = dir.path() / "bom.txt";
  // The mark sticks to the first word and makes it an unknown command; the escaped form in the
  // message lets the reader see why a line that looks right was refused.
  testing::WriteFile(script, "\xef\xbb\xbf" "expect-scene Boot\n");
  testing::ProcessResult run = testing::RunKestrel({"play", "--script", script.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr(":1: unknown command '\\ufeffexpect-scene'"));
}

}  // namespace
}  // namespace kestrel
