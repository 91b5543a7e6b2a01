/*
 * Pins down three rules around the window: which names a playtest script's screenshot line
 * accepts, how an object path with an index is resolved, and which UI objects the check command
 * reports as having no layout. The first two are tested in process, on the parser and the
 * resolver. The layout tests run the kestrel program instead and read its exit status and output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ObjectPath.h"
#include "app/PlaytestScript.h"
#include "platform/Engine.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A screenshot's name becomes a file in the screenshot folder: it can name nothing outside it.
TEST(WindowSupportTest, AScreenshotTakesAPlainFileName) {
  for (const char* good : {"screenshot menu", "screenshot level_1-start"}) {
    const auto parsed = PlaytestScript::ParseLine(good, 1);
    EXPECT_TRUE(parsed.command && !parsed.error) << good;
  }
  // A line is either a command or an error, so a rejected name must leave the command empty as
  // well as set the error.
  for (const char* bad : {"screenshot ../menu", "screenshot /tmp/x", "screenshot \"a b\"", "screenshot .hidden",
                          "screenshot", "screenshot a b"}) {
    const auto parsed = PlaytestScript::ParseLine(bad, 1);
    EXPECT_TRUE(parsed.error && !parsed.command) << bad;
  }
}

TEST(WindowSupportTest, AnIndexPicksOneOfSeveralObjectsOfAName) {
  Engine engine;
  GameObject& first = engine.CreateObject("Enemy(Clone)");
  GameObject& second = engine.CreateObject("Enemy(Clone)");
  GameObject& head = engine.CreateObject("Head");
  // Head hangs under the second enemy, so the path through index 1 reaches it. Indexes count from
  // 0 in creation order here, which makes [2] one past the last enemy.
  head.SetParent(&second);
  EXPECT_THAT(ObjectPath::Resolve(engine, "Enemy(Clone)").error, HasSubstr("ambiguous"));
  EXPECT_EQ(ObjectPath::Resolve(engine, "Enemy(Clone)[0]").object, &first);
  EXPECT_EQ(ObjectPath::Resolve(engine, "Enemy(Clone)[1]/Head").object, &head);
  EXPECT_EQ(ObjectPath::Resolve(engine, "Enemy(Clone)[2]").object, nullptr);
  EXPECT_EQ(ObjectPath::Resolve(engine, "Head[0]").object, nullptr) << "an index does not skip levels";
}

TEST(WindowSupportTest, CheckNotesEveryScreenUiObjectWithoutALayout) {
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "build.json", R"({"scenes": ["Menu"]})");
  testing::WriteFile(dir.path() / "assets.json", "{}");
  // Loose and Deep are UI objects below a Canvas with no RectLayout, so both must be reported.
  // Group has no component of its own and only lengthens the path to Deep. NotUi has a Text but no
  // Canvas above it, so it must stay out of the report.
  testing::WriteFile(dir.path() / "scenes/Menu.json", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Placed", "components": [{"type": "Text"}, {"type": "RectLayout", "size": [100, 40]}]},
      {"name": "Loose", "components": [{"type": "Image"}]},
      {"name": "Group", "children": [{"name": "Deep", "components": [{"type": "Slider"}]}]}]},
    {"name": "NotUi", "components": [{"type": "Text"}]}]})");
  const testing::ProcessResult run = testing::RunKestrel({"check", "--content", dir.path().string()});
  // A UI object without a layout is only noted: the check still ends with status 0.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("scenes/Menu.json: Canvas/Loose: a UI object without a layout"));
  EXPECT_THAT(run.out, HasSubstr("scenes/Menu.json: Canvas/Group/Deep: a UI object without a layout"));
  EXPECT_THAT(run.out, Not(HasSubstr("Placed")));
  EXPECT_THAT(run.out, Not(HasSubstr("NotUi")));
  EXPECT_THAT(run.out, Not(HasSubstr("Canvas:"))) << "the canvas itself holds no UI component";
}

// The game's own screens are all laid out: the window draws none of them over its parent.
TEST(WindowSupportTest, EveryScreenOfTheGameIsLaidOut) {
  const testing::ProcessResult run = testing::RunKestrel({"check", "--content", testing::Source("content")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, Not(HasSubstr("without a layout")));
}

}  // namespace
}  // namespace kestrel
