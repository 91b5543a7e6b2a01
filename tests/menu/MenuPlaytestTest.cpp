#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using namespace kestrel::testing;

// The script checks every screen on the way; the timeline shows what the script cannot ask for:
// the level started (environment 0, level index 0, shown as level 1) and the scene loading.
TEST(MenuPlaytest, ANewPlayerWalksFromTheConsentIntoTheFirstStoryLevel) {
  TempDir data;
  ProcessResult run = RunKestrel({"play", "--fresh", "--data-dir", data.path().string(), "--script",
                                  Source("content/playtests/menu_to_level.txt")});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_THAT(run.out, HasSubstr("analytics  start Env 0 Level 1 Start"));
  EXPECT_THAT(run.out, HasSubstr("scene      load GamePlay_Env_1"));
  EXPECT_THAT(run.out, HasSubstr("scene      activate GamePlay_Env_1"));
}

}  // namespace
}  // namespace kestrel
