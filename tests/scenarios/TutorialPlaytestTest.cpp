#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using namespace kestrel::testing;

// The built program from a new player's first start: the first visit, the menu tutorial, every
// step of the training in the warehouse, and out to the weapon store; the script checks each
// step, the timeline shows the scenes in their order.
TEST(TutorialPlaytest, ANewPlayerIsLedThroughTheTutorialsIntoTheTrainingAndOutToTheStore) {
  TempDir data;
  ProcessResult run = RunKestrel({"play", "--fresh", "--data-dir", data.path().string(), "--script",
                                  Source("content/playtests/tutorial.txt")});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  std::size_t at = 0;
  for (const char* scene : {"MM", "WeaponSelection", "MM", "WarhouseEnvironment", "MM", "WeaponSelection"}) {
    at = run.out.find(std::string("scene      activate ") + scene, at);
    ASSERT_NE(at, std::string::npos) << scene << " in order\n" << run.out;
    ++at;
  }
}

// The bot takes the same path from a fresh start: the training first, then the missions; the
// training is not one of the missions asked for.
TEST(TutorialPlaytest, TheBotPlaysTheTrainingBeforeTheMissions) {
  TempDir data;
  ProcessResult run = RunKestrel({"autoplay", "story", "--fresh", "--data-dir", data.path().string(), "--show", "concise"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const std::size_t training = run.out.find("autoplay: the training mission won");
  const std::size_t mission = run.out.find("autoplay: mission 1 starts");
  ASSERT_NE(training, std::string::npos) << run.out;
  EXPECT_LT(training, mission);
  EXPECT_THAT(run.out, HasSubstr("summary    all: 1 mission, 1 won"));
}

}  // namespace
}  // namespace kestrel
