/*
 * Checks the game's content on a real engine: the library's own check reports no fault, and each
 * listed scene opens, runs two frames without logging an error and is still the active scene
 * afterwards.
 */
#include <gtest/gtest.h>

#include "core/GameplayStatistic.h"
#include "support/LogChecks.h"
#include "platform/ContentLibrary.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace kestrel {
namespace {

const char* const kContent = KESTREL_SOURCE_DIR "/content";

TEST(Content, HasNoFault) {
  Engine engine;
  AssetDatabase assets;
  ContentLibrary library(kContent, assets);
  EXPECT_EQ(JoinLines(library.CheckAll()), "");
}

class SceneLoads : public ::testing::TestWithParam<const char*> {};

// Every scene after the first is reached once the first-run values are in the store.
TEST_P(SceneLoads, OpensWithoutAnError) {
  Engine engine;
  // Consent sends the player on to Splash when IsFirstTime is 1. These values leave that key
  // unset, so the scene stays active for the name check below.
  for (const PrefEntry& entry : GameplayStatistic::FirstRunValues()) engine.prefs().Set(entry.key, entry.value);
  ASSERT_EQ(ContentLibrary::Install(engine, kContent), "");
  ASSERT_TRUE(engine.OpenScene(GetParam()));
  engine.StepFrames(2);
  EXPECT_EQ(engine.activeScene().name(), GetParam());
  testing::ExpectNoErrors(engine.log());
}

INSTANTIATE_TEST_SUITE_P(Build, SceneLoads,
                         ::testing::Values("Consent", "Splash", "MM", "WeaponSelection", "WarhouseEnvironment",
                                           "GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4"));

}  // namespace
}  // namespace kestrel
