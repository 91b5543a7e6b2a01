#pragma once
#include <optional>
#include <string>

namespace kestrel {

class Engine;
struct ScriptCommand;

// Gives the game a player's inputs between frames: presses of UI controls by object path,
// input buttons and axes, keys, and the direction of the view.
class InputDriver {
 public:
  explicit InputDriver(Engine& engine) : engine_(engine) {}

  // tap, slide, type, select, press, release, axis and aim; what was found instead when the
  // input cannot be given. Timed inputs (hold, key) are made of the calls below.
  std::optional<std::string> Apply(const ScriptCommand& command);

  // A named input button, on the touch controls and the virtual buttons alike, so that the
  // game sees it through whichever facade it reads.
  void Press(const std::string& button);
  void Release(const std::string& button);
  void PressKey(const std::string& key);
  void ReleaseKey(const std::string& key);

 private:
  template <class T>
  std::optional<std::string> FindControl(const std::string& path, const char* type, T*& control) const;
  std::optional<std::string> Tap(const std::string& path);
  std::optional<std::string> Slide(const std::string& path, double value);
  std::optional<std::string> Type(const std::string& path, const std::string& text);
  std::optional<std::string> Select(const std::string& path, double index);
  std::optional<std::string> Aim(const std::string& path);

  Engine& engine_;
};

}  // namespace kestrel
