#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "window/FrameStats.h"
#include "window/GlWindow.h"
#include "window/UiRenderer.h"
#include "window/WorldRenderer.h"

namespace kestrel {

class Engine;
class InputSink;

// The game's desktop front end: the window, the world and the UI drawn into it every frame,
// the help (F1) and stats (F3) overlays, and the player's keys and mouse turned into the
// game's inputs. It adds no behaviour to the game: it reads the engine and gives inputs.
class GameWindow {
 public:
  // Null, with the reason, when no window can be opened.
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
  ~GameWindow();

  // Handles the window's events; with a player, its keys and mouse become inputs of the game.
  // False once the window has been closed.
  bool Pump(Engine& engine, InputSink* player);
  // Draws the frame and shows it.
  void Draw(Engine& engine);
  // Writes a PNG of the last frame drawn; the reason when it cannot.
  std::string Screenshot(const std::string& path) const;
  // F12 asks for one; read once.
  bool TakeScreenshotRequest();

  const FrameStats& stats() const { return stats_; }
  glm::vec2 size() const { return window_->size(); }

 private:
  explicit GameWindow(std::unique_ptr<GlWindow> window);
  void Key(InputSink* player, int key, bool down);
  void Click(InputSink& player, glm::vec2 point, bool down);
  void UpdateMouseCapture(Engine& engine);
  bool TapButtonNamed(InputSink& player, const char* objectName);
  void DrawOverlays(int objects);

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<WorldRenderer> world_;
  UiRenderer ui_;
  FrameStats stats_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool firstFrame_ = true;
  bool help_ = false;
  bool statsShown_ = false;
  bool screenshotAsked_ = false;
  bool captured_ = false;
  bool firing_ = false;
  glm::vec2 mouse_{-1.f};
  glm::vec2 look_{0.f};
  // Per axis: whether its plus and its minus key are held.
  std::map<std::string, std::pair<bool, bool>> axes_;
  Ref<GameObject> editing_;
  std::string typed_;
};

}  // namespace kestrel
