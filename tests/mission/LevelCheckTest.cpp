// The checks `kestrel check` makes of every level file, on small levels written here: a 30 m
// yard, the start at one end and the spawners given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/LevelCheck.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;

// Returns one child object as JSON. The extra text lands inside the EnemySpawner component, right
// after isPistol, so it must begin with its own comma. The name is inserted without escaping and
// must not contain quotes.
std::string Spawner(const std::string& name, float x, float z, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [{"type": "EnemySpawner", "isPistol": true)" + extra + "}]}";
}

// A level with the total, the spawners and more static boxes.
std::string Level(int total, const std::vector<std::string>& spawners, const std::string& boxes = "") {
  std::string list;
  // Puts the separator in front of each entry but the first, so no trailing comma breaks the JSON
  // and an empty list gives an empty array.
  for (const std::string& s : spawners) list += (list.empty() ? "" : ", ") + s;
  // The boxes text follows the ground entry directly and, like kRoom, must start with a comma. The
  // ground is 30 by 30 and centred on the origin, so it reaches 15 units each way. The spawners
  // end up under the inactive wave of the enemy container.
  return R"({"object": {"name": "Level", "components": [
      {"type": "LevelData", "enemyTotal": )" +
         std::to_string(total) + R"(, "objective": "Clear the yard."},
      {"type": "LevelHandlerScript", "fpsPlayerPos": {"ref": "start", "component": "Transform"}}],
    "children": [
      {"name": "Ground", "static": true, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]})" +
         boxes + R"(,
      {"id": "start", "name": "Start", "position": [0, 0, -12]},
      {"name": "Enemies", "tag": "EnemyContainer", "children": [{"name": "Wave", "active": false, "children": [)" +
         list + "]}]}]}}";
}

// A closed room of walls round (8, 8).
const std::string kRoom = R"(,
  {"name": "N", "static": true, "position": [8, 1.5, 10], "components": [{"type": "BoxCollider", "size": [5, 3, 0.4]}]},
  {"name": "S", "static": true, "position": [8, 1.5, 6], "components": [{"type": "BoxCollider", "size": [5, 3, 0.4]}]},
  {"name": "E", "static": true, "position": [10.5, 1.5, 8], "components": [{"type": "BoxCollider", "size": [0.4, 3, 4.4]}]},
  {"name": "W", "static": true, "position": [5.5, 1.5, 8], "components": [{"type": "BoxCollider", "size": [0.4, 3, 4.4]}]})";

struct LevelCase {
  std::vector<std::string> levels;  // levels/Arena/01.json, 02.json, ...
  std::string fault;                // a part of the one fault expected; empty: none
};

TEST(LevelCheck, EachFaultOfALevelIsNamedWithItsFile) {
  const std::string a = Spawner("A", -4, 8), b = Spawner("B", 4, 8);
  // The first row is the faultless one: its two levels differ, and each total matches its
  // spawners. The others break one rule each. In the third, W waits for 2 kills while A alone
  // comes before it; in the fifth, x = 40 lies beyond the ground's edge at 15; in the last, the
  // second file repeats the first.
  const std::vector<LevelCase> cases = {
      {{Level(2, {a, b}), Level(1, {a})}, ""},
      {{Level(3, {a, b})}, "01.json: the enemy total is 3, but the spawners make 2"},
      {{Level(2, {a, Spawner("W", 0, 9, R"(, "isKillBaseEnabler": true, "spawnAfterNoOfKills": 2)")})},
       "spawner 'W' waits for 2 kills, but only 1 enemies come before it"},
      {{Level(2, {a, Spawner("Shut", 8, 8)}, kRoom)}, "spawner 'Shut' at (8.0, 0.0, 8.0) cannot be reached"},
      {{Level(2, {a, Spawner("Out", 40, 8)})}, "spawner 'Out' at (40.0, 0.0, 8.0) is not on the navigation mesh"},
      {{Level(2, {a, b}), Level(2, {a, b})}, "02.json: the level is the same as level 01"},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.fault);
    // A new directory for each case keeps a second level file from one case out of the next.
    testing::TempDir dir;
    // The scene name has to agree with the levels/Arena directory written below, as that is how
    // the level files belong to a scene.
    testing::WriteFile(dir.path() / "build.json", R"({"scenes": ["Arena"]})");
    testing::WriteFile(dir.path() / "scenes/Arena.json", R"({"objects": []})");
    testing::WriteFile(dir.path() / "assets.json", "{}");
    // The fixed leading "0" gives two-digit names only for up to nine levels.
    for (std::size_t i = 0; i < c.levels.size(); ++i)
      testing::WriteFile(dir.path() / "levels/Arena" / ("0" + std::to_string(i + 1) + ".json"), c.levels[i]);
    Engine engine;
    ContentLibrary library(dir.path().string(), engine.assets());
    // Opening must report nothing, so that a fault found afterwards comes from the level check and
    // not from loading the content.
    ASSERT_TRUE(library.Open().empty());
    const std::string faults = JoinLines(LevelCheck::Run(library));
    // The faultless case needs its own branch: every string contains the empty string, so
    // HasSubstr would pass there whatever was reported.
    if (c.fault.empty())
      EXPECT_EQ(faults, "");
    else
      EXPECT_THAT(faults, HasSubstr(c.fault));
  }
}

}  // namespace
}  // namespace kestrel
