/*
 * Runs the game in a desktop window and hands the program a table of functions through which to
 * start it. Each path opens a window first, making the screenshot folder before it, and ties it to
 * a game session. A scripted run leaves the loop to PlayCommand and pumps and draws from a hook
 * after each frame, while play by hand has its own loop of pump, step and draw. Clicks and typed
 * text become the same commands a playtest gives, addressed by object path. The callbacks hold
 * references to the window and the engine, so both must outlive them.
 */
#include "app/WindowCommand.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/GameSession.h"
#include "app/InputDriver.h"
#include "app/ObjectPath.h"
#include "app/PlaytestScript.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Slider.h"
#include "window/GameWindow.h"
#include "window/InputMap.h"

namespace kestrel {

namespace {

// A frame on the real clock is never taken as longer than this, so that a stall (a window
// being moved) does not leap the game forward.
constexpr double kLongestFrame = 0.1;

// The player at the window, through the inputs that playtests use.
class WindowPlayer : public InputSink {
 public:
  explicit WindowPlayer(Engine& engine) : input_(engine) {}

  void Press(const std::string& button) override { input_.Press(button); }
  void Release(const std::string& button) override { input_.Release(button); }
  void SetAxis(const std::string& axis, float value) override { input_.SetAxis(axis, value); }

  // A click is turned into a command on the control's path. A slider or dropdown whose component
  // is absent is passed over without a word. An input field does nothing here, as its text comes
  // through Type.
  void Use(const UiRenderer::Control& control, glm::vec2 point) override {
    const std::string path = ObjectPath::Of(*control.object);
    switch (control.kind) {
      case UiRenderer::ControlKind::Button:
        input_.Tap(path);
        break;
      case UiRenderer::ControlKind::Slider:
        if (const Slider* slider = control.object->GetComponent<Slider>()) {
          const ScreenRect& r = control.rect;
          // The click's place along the width, from 0 to 1. With the left edge at 100 and a width
          // of 200, a click at 150 gives 0.25, which on a slider from 0 to 10 is the value 2.5. A
          // control of no width gives 0, the slider's minimum, instead of dividing by zero.
          const float along = r.size.x > 0 ? std::clamp((point.x - r.min.x) / r.size.x, 0.f, 1.f) : 0.f;
          const float value = slider->minValue() + along * (slider->maxValue() - slider->minValue());
          input_.Apply({0, "slide", {path, std::to_string(value)}});
        }
        break;
      case UiRenderer::ControlKind::Dropdown:
        if (const Dropdown* dropdown = control.object->GetComponent<Dropdown>(); dropdown && !dropdown->options().empty()) {
          // Each click picks the next option and wraps at the end: with three options, value 2
          // goes to (2 + 1) % 3 = 0. The check for empty options above keeps the remainder from
          // dividing by zero.
          const int next = (dropdown->value() + 1) % static_cast<int>(dropdown->options().size());
          input_.Apply({0, "select", {path, std::to_string(next)}});
        }
        break;
      case UiRenderer::ControlKind::InputField:
        break;
    }
  }

  void Type(GameObject& field, const std::string& text) override {
    input_.Apply({0, "type", {ObjectPath::Of(field), text}});
  }

 private:
  InputDriver input_;
};

// Frames as long as the real time that passed since the last one.
std::function<double()> RealClock() {
  // Shared, so that copies of the returned function go on from one last time. The first frame is
  // measured from this call, not from the first use.
  auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  return [last] {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - *last).count();
    *last = now;
    // The last time has already moved on, so what is cut off is dropped, not made up later: a
    // stall of 2.5 s counts as 0.1 s.
    return std::clamp(seconds, 0.0, kLongestFrame);
  };
}

}  // namespace

std::unique_ptr<GameWindow> WindowCommand::OpenWindow(const WindowOptions& options, const std::string& screenshotDir,
                                                      std::ostream& err) {
  if (!screenshotDir.empty()) {
    std::error_code failed;
    // With an error code the call reports instead of throwing, and a folder that already exists is
    // no failure.
    std::filesystem::create_directories(screenshotDir, failed);
    if (failed) {
      err << "kestrel: cannot make the screenshot folder " << screenshotDir << ": " << failed.message() << '\n';
      return nullptr;
    }
  }
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(options, error);
  if (!window) err << "kestrel: cannot open the window: " << error << '\n';
  return window;
}

PlayCommand::FrontEnd WindowCommand::HiddenScreenshots(const std::string& dir, std::ostream& err) {
  WindowOptions hidden;
  hidden.hidden = true;
  hidden.vsync = false;
  // Shared, so that the returned function keeps the window alive; the screenshot callback it sets
  // has just a reference.
  std::shared_ptr<GameWindow> window = OpenWindow(hidden, dir, err);
  if (!window) return {};
  return [window, dir](GameSession& session, PlaytestRunner& runner) {
    runner.SetScreenshots(ScreenshotsInto(*window, session.engine(), dir));
  };
}

PlaytestRunner::Screenshots WindowCommand::ScreenshotsInto(GameWindow& window, Engine& engine, const std::string& dir) {
  if (dir.empty()) return {};
  return [&window, &engine, dir](const std::string& name) -> std::optional<std::string> {
    // Drawn first, so that the picture shows the game at this command and not at the last frame
    // drawn.
    window.Draw(engine);
    const std::string problem = window.Screenshot((std::filesystem::path(dir) / (name + ".png")).string());
    if (problem.empty()) return std::nullopt;
    return "found that the screenshot was not written: " + problem;
  };
}

int WindowCommand::Run(const WindowCommandOptions& options) {
  const PlayOptions& play = options.play;
  WindowOptions shape = options.window;
  // Fixed steps need not keep pace with the display, so they do not wait for it.
  shape.vsync = !options.fixedStep;
  std::unique_ptr<GameWindow> window = OpenWindow(shape, play.screenshotDir, err_);
  if (!window) return HeadlessRun::kCannotStart;
  GameWindow& shown = *window;
  const auto attach = [&](GameSession& session) {
    if (!options.fixedStep) session.SetFrameClock(RealClock());
    shown.Draw(session.engine());
  };

  int status = 0;
  if (!play.script.empty()) {
    // A scripted run is watched, not played: the window shows it and can be closed.
    status = PlayCommand(std::cin, out_, err_, false).Play(play, [&](GameSession& session, PlaytestRunner& runner) {
      attach(session);
      runner.SetScreenshots(ScreenshotsInto(shown, session.engine(), play.screenshotDir));
      Engine& engine = session.engine();
      session.SetAfterFrame([&shown, &engine] {
        // Without an input sink the player's keys and clicks do not reach the script's game;
        // closing the window ends the run through the engine.
        if (!shown.Pump(engine, nullptr)) engine.Quit();
        shown.Draw(engine);
      });
    });
  } else {
    HeadlessRun run(out_, err_);
    status = run.Start(play.run);
    // A failed start skips the play, and its status is returned as it is.
    if (status == 0) {
      attach(run.session());
      PlayByHand(shown, run.session(), play.screenshotDir);
    }
  }
  if (options.frameStats) ReportFrames(shown);
  return status;
}

void WindowCommand::PlayByHand(GameWindow& window, GameSession& session, const std::string& screenshotDir) {
  Engine& engine = session.engine();
  WindowPlayer player(engine);
  int shots = 0;
  // Input is pumped before the step, so that a frame acts on what was just pressed. A game that
  // has quit is not pumped again.
  while (!engine.quitRequested() && window.Pump(engine, &player)) {
    session.Step();
    window.Draw(engine);
    out_.flush();  // the timeline up to this frame, before the window waits for the player
    if (window.TakeScreenshotRequest() && !screenshotDir.empty()) {
      // Numbers start at 1 in each run, and a failed write still uses up its number.
      const std::string path =
          (std::filesystem::path(screenshotDir) / ("screenshot_" + std::to_string(++shots) + ".png")).string();
      const std::string problem = window.Screenshot(path);
      err_ << (problem.empty() ? "kestrel: wrote " + path : "kestrel: " + problem) << '\n';
    }
  }
  // Closing the window leaves the loop without a quit from the game, so the engine is told here.
  engine.Quit();
}

void WindowCommand::ReportFrames(const GameWindow& window) const {
  const FrameStats& stats = window.stats();
  err_ << "frames: " << stats.count() << ", median " << stats.Median() << " ms, 99th percentile " << stats.P99()
       << " ms\n";
}

}  // namespace kestrel

// The window module's entry point (WindowModule::kEntryPoint), which the program resolves by name.
extern "C" const kestrel::WindowFrontEnd* kestrel_window_module() {
  // Static, so that the pointer stays good after the return. WindowModule::Check compares the
  // build and both sizes before the functions are used, so a change to either struct needs both
  // sides rebuilt.
  static const kestrel::WindowFrontEnd table{
      KESTREL_WINDOW_BUILD, sizeof(kestrel::WindowFrontEnd), sizeof(kestrel::WindowCommandOptions),
      [](const kestrel::WindowCommandOptions& options, std::ostream& out, std::ostream& err) {
        return kestrel::WindowCommand(out, err).Run(options);
      },
      &kestrel::WindowCommand::HiddenScreenshots};
  return &table;
}
