/*
 * Checks the environment picker after walking to it from the home screen: opening it leaves all
 * four environments unlocked, and a pick is kept both in the picker and in the shared selection
 * holder.
 */
#include "menu/ModeSelectionByTovi.h"

#include <gtest/gtest.h>

#include "core/MMStatsHolder.h"
#include "menu/MenuScene.h"
#include "platform/Button.h"

namespace kestrel {
namespace {

using EnvironmentPicker = testing::MenuScene;

TEST_F(EnvironmentPicker, OpensEveryEnvironmentAndNeverLowersACounter) {
  // 7 lies above the 1 that the other counters end at, so it shows that opening the picker does
  // not overwrite a higher counter.
  engine.prefs().SetInt("Env_3", 7);
  OpenMenu();
  WalkToEnvironmentPicker();
  EXPECT_EQ(engine.prefs().GetInt("Env_1"), 1);
  EXPECT_EQ(engine.prefs().GetInt("Env_2"), 1);
  EXPECT_EQ(engine.prefs().GetInt("Env_3"), 7);
  EXPECT_EQ(engine.prefs().GetInt("Env_4"), 1);
  for (int i = 1; i <= 4; ++i) {
    const std::string environment = "Canvas/EnvironmentPicker/Environment_" + std::to_string(i);
    EXPECT_TRUE(Get<Button>(environment).interactable);
    EXPECT_FALSE(Shown(environment + "/Lock"));
    EXPECT_FALSE(Shown(environment + "/Mark"));
  }
  EXPECT_FALSE(Shown("Canvas/EnvironmentPicker/NextButton"));
}

TEST_F(EnvironmentPicker, PickingAnEnvironmentMarksItAndOffersTheNextButton) {
  OpenMenu();
  WalkToEnvironmentPicker();
  engine.Step();
  // The second pick must replace the first: Environment_3 gives index 2, and only its mark and
  // selected look may stay on.
  Tap("Canvas/EnvironmentPicker/Environment_2");
  Tap("Canvas/EnvironmentPicker/Environment_3");
  EXPECT_EQ(Get<ModeSelectionByTovi>("Canvas/EnvironmentPicker").envId, 2);
  EXPECT_EQ(holder().selectedEnvID, 2);
  for (int i = 1; i <= 4; ++i) {
    const std::string environment = "Canvas/EnvironmentPicker/Environment_" + std::to_string(i);
    EXPECT_EQ(Shown(environment + "/Mark"), i == 3);
    EXPECT_EQ(Shown(environment + "/Selected"), i == 3);
  }
  EXPECT_TRUE(Shown("Canvas/EnvironmentPicker/NextButton"));
}

}  // namespace
}  // namespace kestrel
