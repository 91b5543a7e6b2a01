/*
 * Runs the program's check command as a separate process on small content folders written to a
 * temporary directory, and judges it by exit status and printed text. Faults are looked for in the
 * error stream, while the listing of bindings is compared with standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using testing::RunKestrel;

TEST(CheckCommandTest, ListsEveryFaultOfTheContentAndFails) {
  testing::TempDir dir;
  // Two separate faults in one run: Broken has a file with a component type that is refused, and
  // Missing is listed without any scene file. Finding both in the output shows that the check goes
  // on after its first fault.
  testing::WriteFile(dir.path() / "build.json", R"({"scenes": ["Broken", "Missing"]})");
  testing::WriteFile(dir.path() / "scenes/Broken.json",
                     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  testing::ProcessResult run = RunKestrel({"check", "--content", dir.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("scenes/Broken.json"));
  EXPECT_THAT(run.err, HasSubstr("Nope"));
  EXPECT_THAT(run.err, HasSubstr("Missing"));

  // The counterpart on sound content, without which a command that failed on everything would
  // pass.
  testing::ProcessResult sound = RunKestrel({"check", "--content", testing::Source("tests/fixtures/app/content")});
  EXPECT_EQ(sound.status, 0) << sound.err;
}

// A designer reads what a button does from the listing: the holder's path, the called type and
// method with its argument, and the called object when it is another.
TEST(CheckCommandTest, BindingsListsWhatEveryBindingCalls) {
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "build.json", R"({"scenes": ["Menu"]})");
  testing::WriteFile(dir.path() / "assets.json", "{}");
  // Targets are given by id but printed by name, so "ui" comes out as Canvas. The button Yes calls
  // another object and gets the "on Canvas" ending; Slot targets itself, so its line ends after
  // the argument 2.
  testing::WriteFile(dir.path() / "scenes/Menu.json", R"({"objects": [
    {"id": "ui", "name": "Canvas", "components": [{"type": "ConsentScript"}], "children": [
      {"name": "Yes", "components": [{"type": "Button",
        "onClick": [{"target": "ui", "component": "ConsentScript", "method": "Yes"}]}]}]},
    {"id": "slot", "name": "Slot", "components": [{"type": "ModeSelectionHandlerScript"}, {"type": "Button",
        "onClick": [{"target": "slot", "component": "ModeSelectionHandlerScript", "method": "OnModeSelectWithID",
                     "arg": 2}]}]}]})");
  testing::ProcessResult run = RunKestrel({"check", "--bindings", "--content", dir.path().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Compared whole, so the order of the lines and any extra output count too.
  EXPECT_EQ(run.out,
            "Menu: Canvas/Yes -> ConsentScript.Yes() on Canvas\n"
            "Menu: Slot -> ModeSelectionHandlerScript.OnModeSelectWithID(2)\n");
}

}  // namespace
}  // namespace kestrel
