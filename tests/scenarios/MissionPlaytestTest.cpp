#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using namespace kestrel::testing;

// The built program from the first start into level 1: the script checks each step of the
// start-of-mission gate; the timeline shows the cut-scene and the mission's first radio call.
TEST(MissionPlaytest, ANewPlayerGoesThroughTheCutsceneAndBriefingOfLevel1) {
  TempDir data;
  ProcessResult run = RunKestrel({"play", "--fresh", "--data-dir", data.path().string(), "--script",
                                  Source("content/playtests/mission_level1.txt")});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_THAT(run.out, HasSubstr("ui         shown Canvas/Cutscenes/Cutscene_Level1"));
  EXPECT_THAT(run.out, HasSubstr("text       GameplayUI/HUD/SoloModeUI/RadioCall/RadioCallText \"Kill 4 Terrorists\""));
}

// The built program through a lost first mission and back to the menu: the script checks the
// screen, the store and the menu; the timeline shows the death sequence in its order.
TEST(MissionPlaytest, ANewPlayerWhoNeverMovesLosesTheFirstMissionAndReturnsToTheMenu) {
  TempDir data;
  ProcessResult run = RunKestrel({"play", "--fresh", "--data-dir", data.path().string(), "--script",
                                  Source("content/playtests/mission_lost.txt")});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::size_t storyHudGone = run.out.find("ui         hidden GameplayUI/HUD/SoloModeUI");
  const std::size_t hudGone = run.out.find("ui         hidden GameplayUI/HUD\n");
  const std::size_t lost = run.out.find("analytics  start Env 2 Level 1 Lose");
  const std::size_t failed = run.out.find("ui         shown GameplayUI/MissionFailedScreen");
  ASSERT_NE(storyHudGone, std::string::npos) << run.out;
  EXPECT_LT(storyHudGone, hudGone);
  EXPECT_LT(hudGone, lost);
  EXPECT_NE(failed, std::string::npos);
  EXPECT_THAT(run.out, HasSubstr("scene      activate MM"));
}

}  // namespace
}  // namespace kestrel
