/*
 * Brings up SDL, the OpenGL context, the off-screen target and ImGui in that order, since each
 * step needs the one before it. A frame runs from BeginFrame through the caller's drawing to
 * EndFrame, which copies the target to the window. The copy leaves the target as it was, so Read
 * can still fetch the picture afterwards. The target's size is fixed in Open and does not follow
 * the window.
 */
#include "window/GlWindow.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace kestrel {

namespace {

// The toolkit's built-in font, made large enough that scaled UI text stays readable.
constexpr float kFontPixels = 26.f;

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // From here on, an early return destroys the half-built object, and the destructor frees just
  // the parts whose handles were set.
  std::unique_ptr<GlWindow> window(new GlWindow());
  // SDL reads these attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!window->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // The swap interval belongs to the current context, so this has to follow the call that makes it
  // current.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  window->width_ = options.width;
  window->height_ = options.height;
  // The target needs the current context and the size stored just above.
  if (!window->CreateTarget(error)) return nullptr;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name ImGui neither loads nor saves its window layout on disk.
  io.IniFilename = nullptr;
  ImFontConfig font;
  font.SizePixels = kFontPixels;
  io.Fonts->AddFontDefault(&font);
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window->window_, window->context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // Set once both backends are running, so the destructor does not shut down an ImGui that an
  // earlier failure left unmade.
  window->imgui_ = true;
  return window;
}

GlWindow::~GlWindow() {
  // The backends go before the ImGui context they are attached to, and the OpenGL one also needs
  // the GL context, which is deleted further down. The same holds for the target's buffers.
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL's video stays up to the end of the process: shutting it down unloads the GL driver, and
  // what the driver keeps for the process could then no longer be told apart from the game's
  // own leaks by the sanitizers' leak check.
}

bool GlWindow::CreateTarget(std::string& error) {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // On failure the three objects stay in their members, and the destructor deletes them when Open
  // gives up.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "cannot make an off-screen target of the window's size";
    return false;
  }
  return true;
}

void GlWindow::Feed(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }
bool GlWindow::uiWantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool GlWindow::uiWantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void GlWindow::BeginFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The picture is made at the target's size whatever the window's size is now.
  ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  // The SDL backend writes the window's own size and scale in its NewFrame, so both are replaced
  // after that call and before ImGui::NewFrame reads them.
  ImGui::GetIO().DisplayFramebufferScale = ImVec2(1.f, 1.f);
  ImGui::NewFrame();
}

void GlWindow::EndFrame() {
  ImGui::Render();
  // The target is bound again in case drawing since BeginFrame has bound another framebuffer or
  // changed the viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  int shownWidth = width_, shownHeight = height_;
  // The drawable can differ from the target, and the copy below then stretches the picture: a 1280
  // by 720 target fills a 1920 by 1080 drawable at 1.5 times its size.
  SDL_GL_GetDrawableSize(window_, &shownWidth, &shownHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Framebuffer 0 is the window's own; reading and drawing are bound apart so that one copy can go
  // from the target to it.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, shownWidth, shownHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  SDL_GL_SwapWindow(window_);
}

Picture GlWindow::Read() const {
  Picture picture;
  picture.width = width_;
  picture.height = height_;
  // Four bytes a pixel: a width of 1280 makes rows of 5120 bytes.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Rows are packed without padding, as the row length above assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // The target's rows run from the bottom; a picture's from the top.
  picture.rgba.resize(flipped.size());
  // With 720 rows, row 0 of the picture is copied from row 719 of the target, and row 719 from row
  // 0.
  for (int y = 0; y < height_; ++y)
    std::copy_n(flipped.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row,
                picture.rgba.data() + static_cast<std::size_t>(y) * row);
  // What the blending left in the alpha channel is no part of the picture.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

}  // namespace kestrel
