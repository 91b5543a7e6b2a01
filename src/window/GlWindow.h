#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "window/Screenshot.h"

struct SDL_Window;
union SDL_Event;

namespace kestrel {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool hidden = false;  // draws off screen only (screenshots of a headless run)
  bool vsync = true;
  std::string title = "Kestrel";
};

// A desktop window with an OpenGL 3.3 core context and Dear ImGui on it. Every frame is drawn
// into an off-screen target of the window's size, read back for screenshots and copied to the
// window, so that a hidden window and a shown one make the same pictures.
class GlWindow {
 public:
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Null, with the reason, when no display, window or context can be had.
  static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);

  // Hands the event to the UI toolkit; whether the toolkit wants the mouse or the keyboard.
  void Feed(const SDL_Event& event);
  bool uiWantsMouse() const;
  bool uiWantsKeyboard() const;

  // Binds the off-screen target and starts the toolkit's frame.
  void BeginFrame();
  // Draws the toolkit's frame into the target and shows the target in the window.
  void EndFrame();
  Picture Read() const;

  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  SDL_Window* handle() { return window_; }

 private:
  GlWindow() = default;
  bool CreateTarget(std::string& error);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool imgui_ = false;
  int width_ = 0;
  int height_ = 0;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
};

}  // namespace kestrel
