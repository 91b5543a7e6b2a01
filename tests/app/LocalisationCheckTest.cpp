#include "app/LocalisationCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::UnorderedElementsAre;

std::vector<std::string> Lines(const std::vector<ContentError>& errors) {
  std::vector<std::string> lines;
  for (const ContentError& e : errors) lines.push_back(e.Line());
  return lines;
}

// Each fault names its file, its key and what is wrong: a key one language lacks (in that
// language's file), a text naming a key no table has, a text whose data is not the default
// language's wording, and the menu's language list out of step with the tables.
TEST(LocalisationCheckTest, ReportsMissingKeysUnknownKeysAndDataThatIsNotTheDefaultText) {
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "build.json", R"({"scenes": ["Menu"]})");
  testing::WriteFile(dir.path() / "assets.json", "{}");
  testing::WriteFile(dir.path() / "strings/en.json",
                     R"({"language": "English", "index": 0, "texts": {"menu.play": "Play", "menu.quit": "Quit"}})");
  testing::WriteFile(dir.path() / "strings/fr.json",
                     R"({"language": "Français", "index": 1, "texts": {"menu.play": "Jouer"}})");
  testing::WriteFile(dir.path() / "scenes/Menu.json", R"({"objects": [
    {"name": "Menu", "components": [{"type": "MMHandler", "flagsName": ["English", "Deutsch"]}], "children": [
      {"name": "Play", "components": [{"type": "Text", "text": "Play"}, {"type": "LocalizedText", "key": "menu.play"}]},
      {"name": "Quit", "components": [{"type": "Text", "text": "Leave"}, {"type": "LocalizedText", "key": "menu.quit"}]},
      {"name": "Ranks", "components": [{"type": "Text", "text": "Ranks"}, {"type": "LocalizedText", "key": "menu.ranks"}]}]}]})");
  Engine engine;
  ContentLibrary library(dir.path().string(), engine.assets());
  ASSERT_TRUE(library.Open().empty());
  const std::string root = dir.path().filename().string();
  EXPECT_THAT(Lines(LocalisationCheck::Run(library)),
              UnorderedElementsAre(
                  root + "/strings/fr.json: texts.menu.quit: the key is missing in Français (strings/en.json has it)",
                  root + "/scenes/Menu.json: Menu/Quit: key 'menu.quit': the data writes \"Leave\", strings/en.json \"Quit\"",
                  root + "/scenes/Menu.json: Menu/Ranks: key 'menu.ranks': no string table has the key",
                  root + "/scenes/Menu.json: Menu: flagsName[1] \"Deutsch\": language 1 is \"Français\" (strings/fr.json)"));
}

// A table that cannot be read keeps the content from loading, like any other broken file.
TEST(LocalisationCheckTest, ABrokenTableIsAFaultOfTheContent) {
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "build.json", R"({"scenes": []})");
  testing::WriteFile(dir.path() / "assets.json", "{}");
  testing::WriteFile(dir.path() / "strings/en.json", R"({"language": "English", "index": 0, "texts": {}})");
  testing::WriteFile(dir.path() / "strings/es.json", R"({"language": "Español", "index": 0, "texts": {}})");
  testing::WriteFile(dir.path() / "strings/fr.json", R"({"language": "Français", "index": 2, "texts": {"a": 1}})");
  Engine engine;
  ContentLibrary library(dir.path().string(), engine.assets());
  const std::string root = dir.path().filename().string();
  EXPECT_THAT(Lines(library.Open()),
              UnorderedElementsAre(root + "/strings/fr.json: texts.a: expected a text",
                                   root + "/strings/es.json: index: language 0 is also strings/en.json"));
}

}  // namespace
}  // namespace kestrel
