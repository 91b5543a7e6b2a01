#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  EXPECT_THAT(run.out, HasSubstr("text       Canvas/Radio/RadioText \"Kill 4 Terrorists\""));
}

}  // namespace
}  // namespace kestrel
