// The window is a module the program loads by name: its entry point is resolved and its table
// checked where it loads, and a module that is missing, foreign or of another build is named.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/WindowModule.h"
#include "support/KestrelProcess.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

int RunNothing(const WindowCommandOptions&, std::ostream&, std::ostream&) { return 0; }
PlayCommand::FrontEnd NoScreenshots(const std::string&, std::ostream&) { return {}; }

TEST(WindowModuleTest, ATableOfAnotherBuildOrIncompleteIsRefused) {
  const WindowFrontEnd good{KESTREL_WINDOW_BUILD, sizeof(WindowFrontEnd), sizeof(WindowCommandOptions), &RunNothing,
                            &NoScreenshots};
  EXPECT_EQ(WindowModule::Check(&good), "");
  struct Case {
    WindowFrontEnd table;
    const char* reason;
  };
  const Case cases[] = {
      {{"0.0.1 other", good.tableSize, good.optionsSize, &RunNothing, &NoScreenshots}, "built for kestrel 0.0.1 other"},
      {{good.build, good.tableSize + 8, good.optionsSize, &RunNothing, &NoScreenshots}, "other sources"},
      {{good.build, good.tableSize, good.optionsSize - 8, &RunNothing, &NoScreenshots}, "other sources"},
      {{good.build, good.tableSize, good.optionsSize, nullptr, &NoScreenshots}, "lacks a command"},
      {{good.build, good.tableSize, good.optionsSize, &RunNothing, nullptr}, "lacks a command"},
  };
  for (const Case& c : cases) EXPECT_THAT(WindowModule::Check(&c.table), HasSubstr(c.reason));
  EXPECT_THAT(WindowModule::Check(nullptr), HasSubstr(WindowModule::kEntryPoint));
}

TEST(WindowModuleTest, AFileThatIsNoModuleIsNamed) {
  std::string error;
  EXPECT_EQ(WindowModule::LoadFile("/nonexistent/kestrel-window.so", error), nullptr);
  EXPECT_THAT(error, HasSubstr("/nonexistent/kestrel-window.so"));

  // A shared library without the entry point: the C library this test runs on.
  Dl_info c{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::fputs), &c), 0);
  error.clear();
  EXPECT_EQ(WindowModule::LoadFile(c.dli_fname, error), nullptr);
  EXPECT_THAT(error, AllOf(HasSubstr(c.dli_fname), HasSubstr(WindowModule::kEntryPoint)));
}

// Without a display the window cannot open: saying so shows the module was found beside the
// program, its entry point resolved and its table accepted.
TEST(WindowModuleTest, TheProgramLoadsItsModuleForTheWindowAlone) {
  testing::TempDir dir;
  testing::ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
  testing::ScopedEnv noDriver("SDL_VIDEODRIVER", "none");
  testing::ScopedEnv leaks("LSAN_OPTIONS", ("suppressions=" + testing::Source("tests/window/lsan.supp")).c_str());
  const testing::ProcessResult run =
      testing::RunKestrel({"window", "--fresh", "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(run.status, 3);
  EXPECT_THAT(run.err, AllOf(HasSubstr("cannot open the window"), Not(HasSubstr("window module"))));
}

TEST(WindowModuleTest, AProgramWithoutItsModuleNamesWhereItLooked) {
  testing::TempDir dir;
  const fs::path alone = dir.path() / "bin" / "kestrel";
  fs::create_directories(alone.parent_path());
  fs::copy_file(KESTREL_BINARY, alone);
  const std::string data = (dir.path() / "data").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"window", "--fresh", "--data-dir", data},
        std::vector<std::string>{"play", "--script", testing::Source("tests/window/first_mission.txt"),
                                 "--screenshot-dir", (dir.path() / "shots").string(), "--fresh", "--data-dir", data}}) {
    const testing::ProcessResult run = testing::RunProgram(alone.string(), args);
    EXPECT_EQ(run.status, 3) << args[0];
    EXPECT_THAT(run.err, AllOf(HasSubstr("found no window module"), HasSubstr((dir.path() / "bin/kestrel-window.so").string()),
                               HasSubstr((dir.path() / "lib/kestrel/kestrel-window.so").string())))
        << args[0];
  }
  const testing::ProcessResult help = testing::RunProgram(alone.string(), {"--help"});
  EXPECT_EQ(help.status, 0) << "every other command runs without the module: " << help.err;
}

}  // namespace
}  // namespace kestrel
