#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

using ::testing::HasSubstr;
using testing::RunKestrel;

TEST(CheckCommandTest, ListsEveryFaultOfTheContentAndFails) {
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "build.json", R"({"scenes": ["Broken", "Missing"]})");
  testing::WriteFile(dir.path() / "scenes/Broken.json",
                     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  testing::ProcessResult run = RunKestrel({"check", "--content", dir.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("scenes/Broken.json"));
  EXPECT_THAT(run.err, HasSubstr("Nope"));
  EXPECT_THAT(run.err, HasSubstr("Missing"));

  testing::ProcessResult sound = RunKestrel({"check", "--content", testing::Source("tests/fixtures/app/content")});
  EXPECT_EQ(sound.status, 0) << sound.err;
}

}  // namespace
}  // namespace kestrel
