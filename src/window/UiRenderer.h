#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/RectLayout.h"

struct ImDrawList;

namespace kestrel {

class Engine;
class GameObject;
class ScrollRect;

// Draws the live UI: every object under an enabled screen canvas, placed by its RectLayout,
// in hierarchy order (children over their parents). Images are coloured rectangles (the
// sprite's colour times the image's tint, filled bars cut to their fill), texts are labels
// centred in their rectangle, and buttons, sliders, drop-downs, input fields and scroll views
// are drawn as such. It remembers where the usable controls were, so that a click can find one.
class UiRenderer {
 public:
  enum class ControlKind { Button, Slider, Dropdown, InputField };
  struct Control {
    GameObject* object = nullptr;  // valid until the game runs again
    ScreenRect rect;
    ControlKind kind = ControlKind::Button;
  };

  void Draw(Engine& engine, glm::vec2 screen, glm::vec2 mouse, ImDrawList& draw);
  // The topmost control under the point in the frame drawn last, or null.
  const Control* ControlAt(glm::vec2 point) const;
  // The usable button of that object name on the screen in the frame drawn last, or null.
  const Control* ButtonNamed(std::string_view objectName) const;
  // The objects drawn in the last frame.
  int drawnObjects() const { return drawnObjects_; }

 private:
  struct Frame {
    ImDrawList* draw;
    float scale;
    glm::vec2 mouse;
  };
  void DrawObject(GameObject& object, const ScreenRect& parent, bool underCanvas, const Frame& frame);
  void DrawParts(GameObject& object, const ScreenRect& rect, const Frame& frame);
  ScreenRect ScrolledContent(const ScrollRect& scroll, const ScreenRect& view, const ScreenRect& content) const;

  std::vector<Control> controls_;
  int drawnObjects_ = 0;
};

}  // namespace kestrel
