#pragma once
#include <span>
#include <string>

#include "window/UiRenderer.h"

namespace kestrel {

// What the window's player gives the game; the program hands it on through the same inputs
// that playtests use.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // A named input button (held while the key is down) and an axis.
  virtual void Press(const std::string& button) = 0;
  virtual void Release(const std::string& button) = 0;
  virtual void SetAxis(const std::string& axis, float value) = 0;
  // A click on a UI control at a point inside it: a button is tapped, a slider takes the value
  // under the point, a drop-down moves to its next option.
  virtual void Use(const UiRenderer::Control& control, glm::vec2 point) = 0;
  // The text typed into an input field, once the player presses Enter.
  virtual void Type(GameObject& field, const std::string& text) = 0;
};

// How keys and the mouse reach the game. Keys are SDL key codes.
struct KeyBinding {
  enum class Kind { Button, UiButton, AxisPlus, AxisMinus, Window };
  int key;
  const char* keyName;
  Kind kind;
  const char* target;  // the input button, the UI button object's name or the axis
  const char* meaning;
};

namespace InputMap {

// Mouse movement in pixels times this is the look axes' value for the frame.
inline constexpr float kMouseLook = 0.08f;
inline constexpr const char* kFireButton = "Fire1";
inline constexpr const char* kLookX = "Mouse X";
inline constexpr const char* kLookY = "Mouse Y";

// The keyboard map, in the order the help shows it.
std::span<const KeyBinding> Keys();
// The binding of a key, or null.
const KeyBinding* Find(int key);
// The help overlay's lines: the mouse first, then every key.
std::span<const std::string> HelpLines();

}  // namespace InputMap

}  // namespace kestrel
