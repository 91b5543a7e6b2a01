/*
 * Checks the mode buttons of the store bar, comparing the mode in the shared selection holder with
 * the marks on the buttons. Each test walks to the weapon store first, since opening it selects
 * story missions and starts the wait for the hint.
 */
#include "menu/ModeSelectionHandlerScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/MMStatsHolder.h"
#include "menu/MenuScene.h"

namespace kestrel {
namespace {

using ::testing::Contains;

struct ModePicker : testing::MenuScene {
  // Gives the marks in the order story, team deathmatch, free for all. It reads activeSelf, so a
  // hidden store bar does not turn a set mark into false.
  std::vector<bool> Marks() {
    std::vector<bool> shown;
    for (const char* mode : {"StoryMode", "TeamDeathmatchMode", "FreeForAllMode"})
      shown.push_back(Object(std::string("Canvas/StoreBar/") + mode + "/Mark").activeSelf());
    return shown;
  }
};

TEST_F(ModePicker, StartsOnStoryMissionsEachTimeItOpens) {
  OpenMenu();
  WalkToWeaponStore();
  EXPECT_EQ(holder().selectedMode, GameMode::Story);
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
  EXPECT_THAT(AnalyticsTexts(), Contains("On Menu "));
  EXPECT_THAT(AnalyticsTexts(), Contains("Mode :  0  Selected"));

  Tap("Canvas/StoreBar/FreeForAllMode");
  EXPECT_EQ(holder().selectedMode, GameMode::FreeForAll);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
  EXPECT_THAT(AnalyticsTexts(), Contains("Mode :  2  Selected"));

  Tap("Canvas/StoreBar/BackButton");
  WalkToWeaponStore();
  EXPECT_EQ(holder().selectedMode, GameMode::Story);
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
}

TEST_F(ModePicker, ShowsTheHint25SecondsAfterOpeningAndHidesItWhenClosed) {
  OpenMenu();
  WalkToWeaponStore();
  // The two runs bracket the limit: 24.9 s is just short of 25, and 0.2 s more makes 25.1.
  engine.RunFor(24.9);
  EXPECT_FALSE(Shown("Canvas/StoreBar/ModeHint"));
  engine.RunFor(0.2);
  EXPECT_TRUE(Shown("Canvas/StoreBar/ModeHint"));
  Tap("Canvas/StoreBar/BackButton");
  // Shown would also be false merely because a parent is hidden; activeSelf proves that the hint
  // itself was switched off.
  EXPECT_FALSE(Object("Canvas/StoreBar/ModeHint").activeSelf());
}

// The team-match mode button is also the shortcut to the team-match panel.
TEST_F(ModePicker, TeamDeathmatchOpensTheTeamMatchPanel) {
  OpenMenu();
  WalkToWeaponStore();
  // Starts away from 0 so that the shortcut's reset of the environment can be seen.
  holder().selectedEnvID = 3;
  Tap("Canvas/StoreBar/TeamDeathmatchMode");
  EXPECT_EQ(holder().selectedMode, GameMode::TeamDeathmatch);
  EXPECT_EQ(holder().selectedEnvID, 0);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Shown("Canvas/TeamMatch"));
  EXPECT_FALSE(Shown("Canvas/WeaponStore"));
}

}  // namespace
}  // namespace kestrel
