#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "app/ObjectPath.h"
#include "platform/Ref.h"

namespace kestrel {

class Engine;
class GameObject;
struct ScriptCommand;

// Gives the game a player's inputs between frames: presses of UI controls by object path,
// input buttons and axes, keys, and the direction of the view. The playtest runner and the
// autoplay bot both play through it.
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
  void SetAxis(const std::string& axis, float value);

  // A press of the button at the path, if it is on screen and can be used; what was found
  // instead when not.
  std::optional<std::string> Tap(const std::string& path);
  // The object at the path as ObjectPath::Resolve finds it, active or not. The one found last is
  // kept, without a new search, while the path still leads to it alone.
  GameObject* Find(const std::string& path) const { return Look(path).object; }
  // The same, with what was found instead when the object is missing.
  ObjectPath::Lookup Look(const std::string& path) const;
  // Turns the view (the main camera, else the player) to face a point. On a first-person rig,
  // whose look controls own the view, this is the flick of the look pad that turns the body and
  // tilts the view onto the point in the next frame; any other view is turned at once.
  std::optional<std::string> AimAt(const glm::vec3& point);

 private:
  template <class T>
  std::optional<std::string> FindControl(const std::string& path, const char* type, T*& control) const;
  std::optional<std::string> Slide(const std::string& path, double value);
  std::optional<std::string> Type(const std::string& path, const std::string& text);
  std::optional<std::string> Select(const std::string& path, double index);
  std::optional<std::string> Aim(const std::string& path);
  // The look pad's axes that bring the rig's view onto the point; false when the view has no
  // rig's look controls in use.
  bool FlickTowards(GameObject& view, const glm::vec3& point);

  Engine& engine_;
  mutable std::unordered_map<std::string, Ref<GameObject>> found_;  // by path
};

}  // namespace kestrel
