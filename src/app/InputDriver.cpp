#include "app/InputDriver.h"

#include <algorithm>
#include <cctype>

#include <glm/geometric.hpp>

#include "app/ObjectPath.h"
#include "app/PlaytestScript.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Slider.h"
#include "platform/TouchInput.h"
#include "platform/VirtualButtonInput.h"

namespace kestrel {

namespace {

// Keys go by lower-case name ("escape", "space").
std::string KeyName(std::string key) {
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

}  // namespace

std::optional<std::string> InputDriver::Apply(const ScriptCommand& command) {
  const std::string& verb = command.verb;
  const auto& args = command.args;
  if (verb == "tap") return Tap(args[0]);
  if (verb == "slide") return Slide(args[0], command.Number(1));
  if (verb == "type") return Type(args[0], args[1]);
  if (verb == "select") return Select(args[0], command.Number(1));
  if (verb == "aim") return Aim(args[0]);
  if (verb == "press") Press(args[0]);
  if (verb == "release") Release(args[0]);
  if (verb == "axis") TouchInput::SetAxis(args[0], static_cast<float>(command.Number(1)));
  return std::nullopt;
}

void InputDriver::Press(const std::string& button) {
  TouchInput::PressButton(button);
  VirtualButtonInput::PressButton(button);
}

void InputDriver::Release(const std::string& button) {
  TouchInput::ReleaseButton(button);
  VirtualButtonInput::ReleaseButton(button);
}

void InputDriver::PressKey(const std::string& key) { Input::PressKey(KeyName(key)); }
void InputDriver::ReleaseKey(const std::string& key) { Input::ReleaseKey(KeyName(key)); }

template <class T>
std::optional<std::string> InputDriver::FindControl(const std::string& path, const char* type, T*& control) const {
  ObjectPath::Lookup found = ObjectPath::Resolve(engine_, path);
  if (!found.object) return found.error;
  control = found.object->GetComponent<T>();
  if (!control) return "found no " + std::string(type) + " on '" + path + "'";
  if (!found.object->activeInHierarchy()) return "found '" + path + "' inactive";
  if (!Canvas::IsShown(*found.object)) return "found '" + path + "' hidden by a disabled canvas";
  if (!control->enabled()) return "found the " + std::string(type) + " of '" + path + "' disabled";
  if (!control->interactable) return "found '" + path + "' not interactable";
  return std::nullopt;
}

std::optional<std::string> InputDriver::Tap(const std::string& path) {
  Button* button = nullptr;
  if (auto problem = FindControl(path, "Button", button)) return problem;
  if (!button->Press()) return "found that '" + path + "' did not take the press";
  return std::nullopt;
}

std::optional<std::string> InputDriver::Slide(const std::string& path, double value) {
  Slider* slider = nullptr;
  if (auto problem = FindControl(path, "Slider", slider)) return problem;
  slider->SetValue(static_cast<float>(value));
  return std::nullopt;
}

std::optional<std::string> InputDriver::Type(const std::string& path, const std::string& text) {
  InputField* field = nullptr;
  if (auto problem = FindControl(path, "InputField", field)) return problem;
  field->SetText(text);
  field->EndEdit();
  return std::nullopt;
}

std::optional<std::string> InputDriver::Select(const std::string& path, double index) {
  Dropdown* dropdown = nullptr;
  if (auto problem = FindControl(path, "Dropdown", dropdown)) return problem;
  const std::size_t count = dropdown->options().size();
  if (index >= static_cast<double>(count))
    return "found " + std::to_string(count) + " option" + (count == 1 ? "" : "s") + " in '" + path + "'";
  dropdown->SetValue(static_cast<int>(index));
  return std::nullopt;
}

// Turns the view (the main camera, else the player) to face the object.
std::optional<std::string> InputDriver::Aim(const std::string& path) {
  ObjectPath::Lookup target = ObjectPath::Resolve(engine_, path);
  if (!target.object) return target.error;
  GameObject* view = engine_.FindWithTag("MainCamera");
  if (!view) view = engine_.FindWithTag("Player");
  if (!view) return "found no active object tagged MainCamera or Player to turn";
  const glm::vec3 to = target.object->transform().position() - view->transform().position();
  if (glm::length(to) < 1e-4f) return "found '" + path + "' where the view stands";
  view->transform().LookAt(target.object->transform().position());
  return std::nullopt;
}

}  // namespace kestrel
