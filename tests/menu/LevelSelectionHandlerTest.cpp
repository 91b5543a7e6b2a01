/*
 * Tests which levels the selection screen opens, which one it preselects and how a level is
 * started. The stored counter Env_1 decides the first environment's levels, and the holder
 * receives the chosen environment and level for the gameplay scene. Most tests store the counter,
 * open the menu and walk to the screen in that order, then compare buttons, locks and pictures
 * with the holder.
 */
#include "menu/LevelSelectionHandler.h"

#include <numeric>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/MMStatsHolder.h"
#include "menu/MenuScene.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace kestrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A path prefix: the level's number, counted from 1, is appended to it.
const char* const kLevels = "Canvas/LevelSelection/LevelScroll/LevelHolder/Level_";

// The indices 0 to count - 1, so Range(5) gives 0, 1, 2, 3, 4; a count of 0 gives an empty list.
std::vector<int> Range(int count) {
  std::vector<int> levels(static_cast<std::size_t>(count));
  std::iota(levels.begin(), levels.end(), 0);
  return levels;
}

// Both helpers take zero-based indices and add 1 for the object name: index 0 is Level_1.
struct LevelSelection : testing::MenuScene {
  std::string LevelLook(int index) { return Get<Image>(kLevels + std::to_string(index + 1)).sprite->name; }
  bool LockShown(int index) { return Shown(kLevels + std::to_string(index + 1) + "/Lock"); }
};

class FirstRun : public LevelSelection, public ::testing::WithParamInterface<int> {};

// A new player has level 0 of every environment, the later ones once the picker has opened.
TEST_P(FirstRun, ShowsOnlyTheFirstLevelPlayableAndPreselectsIt) {
  const int environment = GetParam();
  OpenMenu();
  // A leftover from an earlier choice; the 0 expected below shows that opening the screen
  // overwrites it.
  holder().selectedLevelID = 9;
  WalkToLevelSelection(environment);
  EXPECT_THAT(PlayableLevels(), ElementsAre(0));
  EXPECT_EQ(holder().selectedEnvID, environment);
  EXPECT_EQ(holder().selectedLevelID, 0);
  EXPECT_FALSE(LockShown(0));
  EXPECT_TRUE(LockShown(1));
  EXPECT_EQ(LevelLook(0), "level_playable");
  EXPECT_EQ(LevelLook(1), "level_locked");
}

// The end is exclusive, so the environments are 0 to 3.
INSTANTIATE_TEST_SUITE_P(Environments, FirstRun, ::testing::Range(0, 4));

struct CounterCase {
  const char* name;
  int counter;
  std::vector<int> playable;
  int preselected;
};

class Counters : public LevelSelection, public ::testing::WithParamInterface<CounterCase> {};

// A counter of n opens the levels 0 to n - 1 and preselects n - 1, so 5 gives levels 0 to 4 and
// level 4. Both results are held within the 48 levels: 49 still opens 48 and preselects 47.
TEST_P(Counters, OpenTheLevelsBelowThemAndPreselectTheNewest) {
  const CounterCase& c = GetParam();
  engine.prefs().SetInt("Env_1", c.counter);
  OpenMenu();
  WalkToLevelSelection(0);
  EXPECT_EQ(PlayableLevels(), c.playable);
  EXPECT_EQ(holder().selectedLevelID, c.preselected);
  // The open levels form one run from 0, so its length is also the index of the first lock.
  for (int i = 0; i < 48; ++i) EXPECT_EQ(LockShown(i), i >= static_cast<int>(c.playable.size())) << "level " << i;
}

// After the last of 48 levels is won the counter is 49, which preselects the last level. A
// counter of 0 opens nothing and preselects the first level, never a level before it.
INSTANTIATE_TEST_SUITE_P(Values, Counters,
                         ::testing::Values(CounterCase{"Five", 5, Range(5), 4},
                                           CounterCase{"FortyNine", 49, Range(48), 47},
                                           CounterCase{"Zero", 0, {}, 0}),
                         [](const auto& info) { return info.param.name; });

class OtherModes : public LevelSelection, public ::testing::WithParamInterface<int> {};

// The first visit, in the starting mode, opens five levels for a counter of 5. The second visit,
// in another mode, must neither open buttons nor replace the level 7 set in between.
TEST_P(OtherModes, LeaveTheLevelButtonsAndTheLevelAlone) {
  engine.prefs().SetInt("Env_1", 5);
  OpenMenu();
  WalkToLevelSelection(0);
  Tap("Canvas/LevelSelection/BackButton");
  holder().selectedMode = GameMode(GetParam());
  holder().selectedLevelID = 7;
  Tap("Canvas/EnvironmentPicker/Environment_1");
  Tap("Canvas/EnvironmentPicker/NextButton");
  // Closed when the screen was left, with the pictures they had.
  EXPECT_THAT(PlayableLevels(), IsEmpty());
  EXPECT_TRUE(LockShown(0));
  // Index 4 was the last level opened by the first visit, and its picture is left over from then.
  EXPECT_EQ(LevelLook(4), "level_playable");
  EXPECT_EQ(holder().selectedLevelID, 7);
  EXPECT_EQ(Get<Text>("Canvas/LevelSelection/Title").text(), "Warehouse District");
}

INSTANTIATE_TEST_SUITE_P(TeamDeathmatchAndFreeForAll, OtherModes, ::testing::Values(1, 2));

TEST_F(LevelSelection, ALevelButtonStartsItsLevelWithTheBarFillingAndLoadsOnce) {
  engine.prefs().SetInt("Env_1", 3);
  OpenMenu();
  WalkToLevelSelection(0);
  int loads = 0;
  // Adds 1 for a load event and 0 for the others, so a second load would show up as 2.
  engine.onSceneEvent = [&loads](const std::string& event, const std::string&) { loads += event == "load"; };
  // This handle tests false once the menu scene and its bar are gone, which is what ends the frame
  // loop below.
  Ref<Image> bar = &Get<Image>("Canvas/LoadingScreen/Bar");

  EXPECT_TRUE(LevelButton(2).Press());
  EXPECT_EQ(holder().selectedLevelID, 2);
  // The analytics text counts levels from 1 but environments from 0: index 2 is reported as Level
  // 3.
  EXPECT_EQ(AnalyticsTexts().back(), "Env 0 Level 3 Start");
  EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
  // A second tap while the level loads does not load it again.
  Tap("Canvas/LevelSelection/PlayButton");
  // The bar as each frame leaves it, until the gameplay scene replaces the menu (in the frame in
  // which the bar is filled to 1).
  std::vector<float> fills;
  // The limit of ten frames makes a load that never finishes fail the test instead of hanging it.
  for (int frame = 0; frame < 10; ++frame) {
    engine.Step();
    if (!bar) break;
    fills.push_back(bar->fillAmount());
  }
  // Pointwise also compares the lengths, so the menu must last exactly three recorded frames. The
  // fourth would show 1, but the bar is gone by then.
  EXPECT_THAT(fills, ::testing::Pointwise(::testing::FloatNear(1e-6f), {0.f, 1.f / 3, 2.f / 3}));
  EXPECT_EQ(engine.activeScene().name(), "GamePlay_Env_1");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(holder().selectedEnvID, 0);
  EXPECT_EQ(holder().selectedLevelID, 2);
}

// The icon's number is one above the level index and the result stops at the last level: 5 gives
// 4, 1 gives 0, and 49 gives 47 rather than 48.
TEST_F(LevelSelection, HighlightingALevelIconPreselectsTheLevelBeforeIt) {
  OpenMenu();
  WalkToLevelSelection(0);
  auto& handler = Get<LevelSelectionHandler>("Canvas/LevelSelection");
  for (auto [level, preselected] : {std::pair{5, 4}, {49, 47}, {1, 0}}) {
    handler.HighlightedCurrentLevelIcon(level);
    EXPECT_EQ(holder().selectedLevelID, preselected) << level;
  }
}

// The limit is exclusive: 15 opens nothing, 16 sets the three flags together. SetEnvStatus is
// called again after each change because it is what turns the counter into flags.
TEST_F(LevelSelection, LaterEnvironmentFlagsOpenOnceTheFirstCounterPassesFifteen) {
  OpenMenu();
  WalkToLevelSelection(0);
  auto& handler = Get<LevelSelectionHandler>("Canvas/LevelSelection");
  engine.prefs().SetInt("Env_1", 15);
  handler.SetEnvStatus();
  EXPECT_EQ(engine.prefs().GetInt("isEnv_2"), 0);
  engine.prefs().SetInt("Env_1", 16);
  handler.SetEnvStatus();
  for (const char* key : {"isEnv_2", "isEnv_3", "isEnv_4"}) EXPECT_EQ(engine.prefs().GetInt(key), 1) << key;
}

}  // namespace
}  // namespace kestrel
