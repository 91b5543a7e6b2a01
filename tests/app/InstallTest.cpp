// The program installed with `cmake --install`, then moved: it finds its content and its window
// module beside itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ProcessResult;

TEST(InstallTest, AnInstalledProgramMovedElsewherePlaysAMissionWithItsOwnContent) {
  testing::TempDir dir;
  const fs::path installed = dir.path() / "installed";
  // Installs from the build tree into a private prefix, so the build has to be finished first;
  // nothing below can work if this fails, hence the ASSERT.
  ProcessResult install =
      testing::RunProgram(KESTREL_CMAKE, {"--install", KESTREL_BUILD_DIR, "--prefix", installed.string()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  const fs::path moved = dir.path() / "elsewhere";
  // After the rename the path given as --prefix no longer exists, so a program that kept it could
  // not find its content.
  fs::rename(installed, moved);
  const std::string program = (moved / "bin" / "kestrel").string();
  ASSERT_TRUE(fs::exists(moved / "share/kestrel/content/build.json"));

  // Cleared so that a value in the tester's environment cannot point the program at other content.
  testing::ScopedEnv noVariable("KESTREL_CONTENT", nullptr);
  ProcessResult version = testing::RunProgram(program, {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  // The content folder reported has to lie under the new place.
  EXPECT_THAT(version.out, HasSubstr("content " + (moved / "share/kestrel/content").string() + ": build list "));

  ProcessResult run = testing::RunProgram(
      program, {"autoplay", "story", "--fresh", "--data-dir", (dir.path() / "data").string(), "--show", "concise"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("autoplay: mission 1 won"));

  // Its window module is found in lib/kestrel: only the missing display stops the window.
  ASSERT_TRUE(fs::exists(moved / "lib/kestrel/kestrel-window.so"));
  testing::ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
  testing::ScopedEnv noDriver("SDL_VIDEODRIVER", "none");
  // LeakSanitizer ends a leaking process with a status of its own, which would hide the expected 3
  // in a sanitized build; the listed leaks are therefore suppressed.
  testing::ScopedEnv leaks("LSAN_OPTIONS", ("suppressions=" + testing::Source("tests/window/lsan.supp")).c_str());
  ProcessResult window =
      testing::RunProgram(program, {"window", "--fresh", "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(window.status, 3);
  EXPECT_THAT(window.err, HasSubstr("cannot open the window"));
}

}  // namespace
}  // namespace kestrel
