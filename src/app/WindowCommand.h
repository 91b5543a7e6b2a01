#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "app/PlaytestRunner.h"
#include "app/WindowModule.h"

namespace kestrel {

class Engine;
class GameWindow;
class GameSession;

// `kestrel window`: the game in a desktop window, played with the keyboard and mouse, or driven
// by a playtest script while it is drawn. The exit statuses are play's. It is the window
// module's (see WindowModule), with the hidden window of play's screenshots.
class WindowCommand {
 public:
  WindowCommand(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  int Run(const WindowCommandOptions& options);

  // A hidden window that draws the screenshots of a `play` run; empty once the reason is written.
  static PlayCommand::FrontEnd HiddenScreenshots(const std::string& dir, std::ostream& err);

 private:
  // The pictures of `screenshot NAME`: the game drawn as it is now, written to DIR/NAME.png.
  static PlaytestRunner::Screenshots ScreenshotsInto(GameWindow& window, Engine& engine, const std::string& dir);
  // Opens a window, or says why not; the screenshot folder is made first when there is one.
  static std::unique_ptr<GameWindow> OpenWindow(const WindowOptions& options, const std::string& screenshotDir,
                                                std::ostream& err);
  // Frames until the window closes or the game quits; F12 writes a numbered screenshot.
  void PlayByHand(GameWindow& window, GameSession& session, const std::string& screenshotDir);
  void ReportFrames(const GameWindow& window) const;

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace kestrel
