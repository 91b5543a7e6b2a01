#pragma once
#include <cstddef>
#include <ostream>
#include <string>

#include "app/PlayCommand.h"
#include "window/GlWindow.h"

namespace kestrel {

struct WindowCommandOptions {
  PlayOptions play;
  bool fixedStep = false;   // frames on the virtual clock, as in `play`, instead of the real one
  bool frameStats = false;  // report the frame times at the end
  WindowOptions window;
};

// The build that the program and its window module must share, for each uses the other's types
// and code: the version and the compiler. Expanded in the two places that compare it.
#define KESTREL_WINDOW_BUILD KESTREL_VERSION " " __VERSION__

// What the window module gives the program, through its one entry point.
struct WindowFrontEnd {
  const char* build;        // KESTREL_WINDOW_BUILD of the module
  std::size_t tableSize;    // sizeof(WindowFrontEnd) in the module
  std::size_t optionsSize;  // sizeof(WindowCommandOptions) in the module
  // `kestrel window`, with play's exit statuses.
  int (*run)(const WindowCommandOptions& options, std::ostream& out, std::ostream& err);
  // A hidden window that draws a `play` run's screenshots into `dir` (made first); an empty
  // front end once the reason is written.
  PlayCommand::FrontEnd (*screenshots)(const std::string& dir, std::ostream& err);
};

// The desktop front end (SDL2, OpenGL, Dear ImGui) is a module of its own, kestrel-window.so,
// that the program loads only for the commands that draw the game, so that every other command
// starts without the display libraries. Its code calls the program's own, which the program
// exports to it. It is looked up beside the program (a development build), then in
// lib/kestrel beside the program's bin folder (an installed program).
class WindowModule {
 public:
  static constexpr const char* kFileName = "kestrel-window.so";
  static constexpr const char* kEntryPoint = "kestrel_window_module";
  using Entry = const WindowFrontEnd* (*)();

  // The module of the running program, loaded and checked; null once the reason (with
  // the files tried) is written.
  static const WindowFrontEnd* Load(std::ostream& err);
  // The front end of a module file, its entry point resolved and checked; null, with the
  // reason, when the file cannot be loaded or is not a module of this build.
  static const WindowFrontEnd* LoadFile(const std::string& path, std::string& error);
  // Why this program cannot use a module's table; empty when it can.
  static std::string Check(const WindowFrontEnd* table);
};

}  // namespace kestrel
