/*
 * Runs a frame in two steps over shared state: Pump turns SDL events into calls on the InputSink,
 * and Draw paints the world, the UI and then the overlays. The capture flag ties them together: it
 * decides whether mouse motion turns the view, whether a click can reach a UI control and whether
 * the UI is given a pointer position. Keys go through the InputMap table, except while an input
 * field is being edited, when they belong to its text.
 */
#include "window/GameWindow.h"

#include <cstdio>

#include <SDL.h>
#include <imgui.h>

#include "platform/Engine.h"
#include "platform/kits/LookController.h"
#include "window/InputMap.h"

namespace kestrel {

namespace {

constexpr float kCapturedTimeScale = 0.5f;  // below it the game is paused: the pointer is free
constexpr float kOverlayFontScale = 0.65f;   // of the font the UI's labels are scaled from

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<GlWindow> window = GlWindow::Open(options, error);
  if (!window) return nullptr;
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(window)));
}

// The renderer is built only after GlWindow::Open has made its context current.
GameWindow::GameWindow(std::unique_ptr<GlWindow> window)
    : window_(std::move(window)), world_(std::make_unique<WorldRenderer>()) {}

GameWindow::~GameWindow() {
  // The renderer's GL objects go while the context is still there.
  world_.reset();
  window_.reset();
}

bool GameWindow::Pump(Engine& engine, InputSink* player) {
  // The movement starts from zero in each call and sums all motion events of that call, so several
  // small moves in one frame count in full.
  look_ = glm::vec2(0.f);
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    window_->Feed(event);
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so holding F1 toggles the help once instead of flickering it.
        if (event.key.repeat) break;
        Key(player, event.key.keysym.sym, event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        if (editing_) typed_ += event.text.text;
        break;
      case SDL_MOUSEMOTION:
        mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        look_ += glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (!player) break;
        if (event.button.button == SDL_BUTTON_RIGHT && event.type == SDL_MOUSEBUTTONDOWN)
          TapButtonNamed(*player, "BtnAim");
        if (event.button.button == SDL_BUTTON_LEFT)
          Click(*player, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                event.type == SDL_MOUSEBUTTONDOWN);
        break;
      default:
        break;
    }
  }
  if (player) {
    // This runs after the event loop, so clicks in the same call were still judged by the previous
    // capture state.
    UpdateMouseCapture(engine);
    // The look follows the mouse only while the game has it.
    const glm::vec2 look = captured_ ? look_ * InputMap::kMouseLook : glm::vec2(0.f);
    // Both axes are set on every call, zero included; otherwise the view would keep turning after
    // the mouse stops. Ten pixels to the right give 0.8.
    player->SetAxis(InputMap::kLookX, look.x);
    // SDL's y grows downwards, so the sign is turned to make an upward move positive.
    player->SetAxis(InputMap::kLookY, -look.y);
  }
  return open;
}

void GameWindow::Key(InputSink* player, int key, bool down) {
  const KeyBinding* binding = InputMap::Find(key);
  // Enter is handled before the bindings: it hands over the text and ends the editing, and without
  // a player the text is dropped.
  if (editing_ && down && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
    if (player) player->Type(*editing_, typed_);
    editing_ = nullptr;
    SDL_StopTextInput();
    return;
  }
  if (editing_ && down && key == SDLK_BACKSPACE && !typed_.empty()) typed_.pop_back();
  if (!binding || editing_) return;
  // Window keys are handled before the player check, so help, stats and screenshots also work when
  // no player is given.
  if (binding->kind == KeyBinding::Kind::Window) {
    if (!down) return;
    const std::string what = binding->target;
    if (what == "help") help_ = !help_;
    if (what == "stats") statsShown_ = !statsShown_;
    if (what == "screenshot") screenshotAsked_ = true;
    return;
  }
  if (!player) return;
  switch (binding->kind) {
    case KeyBinding::Kind::Button:
      if (down)
        player->Press(binding->target);
      else
        player->Release(binding->target);
      break;
    case KeyBinding::Kind::UiButton:
      if (down) TapButtonNamed(*player, binding->target);
      break;
    case KeyBinding::Kind::AxisPlus:
    case KeyBinding::Kind::AxisMinus: {
      auto& held = axes_[binding->target];
      (binding->kind == KeyBinding::Kind::AxisPlus ? held.first : held.second) = down;
      // Both keys of an axis are remembered, so they cancel out: W and S together give 0, and
      // letting go of S while W is held gives 1 again.
      player->SetAxis(binding->target, (held.first ? 1.f : 0.f) - (held.second ? 1.f : 0.f));
      break;
    }
    case KeyBinding::Kind::Window:
      break;
  }
}

void GameWindow::Click(InputSink& player, glm::vec2 point, bool down) {
  if (!down) {
    // Only a press that began firing is released here; letting go after a click on a control sends
    // nothing. The pointer's place does not matter, so a shot begun on the world also ends over a
    // button.
    if (firing_) player.Release(InputMap::kFireButton);
    firing_ = false;
    return;
  }
  // While the game has the mouse, the pointer is the crosshair at the centre.
  const glm::vec2 at = captured_ ? window_->size() * 0.5f : point;
  const UiRenderer::Control* control = captured_ ? nullptr : ui_.ControlAt(at);
  if (control) {
    if (control->kind == UiRenderer::ControlKind::InputField) {
      // The text starts empty, whatever the field showed before, and reaches the player only with
      // Enter.
      editing_ = control->object;
      typed_.clear();
      SDL_StartTextInput();
      return;
    }
    player.Use(*control, at);
    return;
  }
  player.Press(InputMap::kFireButton);
  firing_ = true;
}

bool GameWindow::TapButtonNamed(InputSink& player, const char* objectName) {
  const UiRenderer::Control* found = ui_.ButtonNamed(objectName);
  if (!found) return false;
  // Use expects a point inside the control, and a key press has none of its own, so the centre
  // stands in.
  player.Use(*found, found->rect.center());
  return true;
}

void GameWindow::UpdateMouseCapture(Engine& engine) {
  const LookController* look = engine.FindObjectOfType<LookController>();
  // The mouse is held only while an active look controller exists, time runs at half speed or more
  // and the window has the focus. A time scale of 0 therefore gives the pointer back for the
  // menus.
  const bool want = look && look->isActiveAndEnabled() && engine.clock().timeScale >= kCapturedTimeScale &&
                    (SDL_GetWindowFlags(window_->handle()) & SDL_WINDOW_INPUT_FOCUS);
  if (want == captured_) return;
  captured_ = want;
  // Relative mode hides the cursor and keeps reporting movement past the window's edge, which
  // turning the view needs.
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

bool GameWindow::TakeScreenshotRequest() {
  const bool asked = screenshotAsked_;
  screenshotAsked_ = false;
  return asked;
}

void GameWindow::Draw(Engine& engine) {
  window_->BeginFrame();
  world_->Draw(engine, window_->size());
  // While captured, the UI gets a pointer at (-1, -1), outside the picture. The background list
  // lies beneath ImGui's windows, so the overlays come out on top of the UI.
  ui_.Draw(engine, window_->size(), captured_ ? glm::vec2(-1.f) : mouse_, *ImGui::GetBackgroundDrawList());
  DrawOverlays(world_->drawnObjects() + ui_.drawnObjects());
  window_->EndFrame();
  const auto now = std::chrono::steady_clock::now();
  // The time runs from the end of one Draw to the end of the next, so it includes the game's own
  // work and any wait in the buffer swap. The first frame has no predecessor and is not counted.
  if (!firstFrame_) stats_.Add(std::chrono::duration<double, std::milli>(now - lastFrame_).count());
  firstFrame_ = false;
  lastFrame_ = now;
}

void GameWindow::DrawOverlays(int objects) {
  const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (statsShown_) {
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Stats", nullptr, fixed);
    ImGui::SetWindowFontScale(kOverlayFontScale);
    ImGui::Text("frame %.2f ms (median of the last %zu)", stats_.RecentMedian(), FrameStats::kRecent);
    ImGui::Text("objects drawn %d", objects);
    ImGui::End();
  }
  if (help_) {
    const glm::vec2 screen = window_->size();
    // The pivot of one half puts the overlay's middle, not its corner, on the point: (640, 360) in
    // a 1280 by 720 picture.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("Controls", nullptr, fixed);
    ImGui::SetWindowFontScale(kOverlayFontScale);
    ImGui::TextUnformatted("Controls (F1 closes)");
    ImGui::Separator();
    for (const std::string& line : InputMap::HelpLines()) ImGui::TextUnformatted(line.c_str());
    ImGui::End();
  }
}

std::string GameWindow::Screenshot(const std::string& path) const { return WritePng(window_->Read(), path); }

}  // namespace kestrel
