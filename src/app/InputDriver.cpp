/*
 * Turns script commands and bot decisions into input on the running game. A control is found by
 * its path, tested for whether a player could use it, and then operated; a failure comes back as
 * words or as a Refusal. Path lookups go through a cache that is checked against the live
 * hierarchy before it is believed, and a glance lets those checks be shared between looks. Inputs
 * that may run game code call Forget first, which ends that sharing. Aiming either flicks the look
 * controls or turns the view directly, using a rig that is searched again after the hierarchy
 * changes.
 */
#include "app/InputDriver.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/LookFlick.h"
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
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/LookController.h"

namespace kestrel {

namespace {

// Keys go by lower-case name ("escape", "space").
std::string KeyName(std::string key) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

// Degrees as -180..180.
float Wrapped(float degrees) { return std::fmod(degrees + 540.f, 360.f) - 180.f; }
// Heading about the vertical axis, 0 along +z; and tilt, positive looking down, as the look
// controls count them.
float YawOf(const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
// The vector must be of unit length. The clamp keeps asin defined when rounding leaves y slightly
// beyond 1. Straight down, y = -1, gives 90.
float PitchOf(const glm::vec3& v) { return -glm::degrees(std::asin(glm::clamp(v.y, -1.f, 1.f))); }

// No object but this one, of those beside it, has its name.
bool OnlyOneNamed(const GameObject& object, const std::vector<std::unique_ptr<GameObject>>& beside) {
  // Destroyed objects that still stand in the list do not count as namesakes.
  for (const auto& other : beside)
    if (other.get() != &object && other->name == object.name && !other->destroyed()) return false;
  return true;
}

// The names of the path from its last up to its first.
std::vector<std::string_view> NamesUp(std::string_view path) {
  // "Hud/Panel/Ok" gives "Ok", "Panel", "Hud". The names are views into the given text, which must
  // outlive them.
  std::vector<std::string_view> names;
  for (std::size_t slash; (slash = path.rfind('/')) != std::string_view::npos; path = path.substr(0, slash))
    names.push_back(path.substr(slash + 1));
  names.push_back(path);
  return names;
}

}  // namespace

// A path that picks one of several objects of a name ("Name[1]") is looked up every time.
ObjectPath::Lookup InputDriver::Look(std::string_view path) const {
  if (path.find('[') != std::string_view::npos) return ObjectPath::Resolve(engine_, path);
  Found::value_type*& entry = SlotOf(path.data());
  // The slot may be empty or hold another path, so its key is compared with the whole text before
  // it is used.
  if (!entry || entry->first != path) {
    auto at = found_.find(path);
    if (at == found_.end()) at = found_.emplace(std::string(path), Kept{}).first;
    // A pointer to a map entry stays valid when the map grows, so the slots can hold it; entries
    // are not erased here.
    entry = &*at;
  }
  Kept& kept = entry->second;
  // Cut from the map's own key rather than from the caller's text, which may be gone by the next
  // look.
  if (kept.names.empty()) kept.names = NamesUp(entry->first);
  if (kept.object && StillAt(*kept.object, kept.names)) return {kept.object.get(), {}};
  ObjectPath::Lookup lookup = ObjectPath::Resolve(engine_, path);
  // A failed search stores null, so the next look at this path searches again instead of repeating
  // the failure.
  kept.object = lookup.object;
  return lookup;
}

// Places of constants lie close together: the high bits of a multiple spread them over the slots.
InputDriver::Found::value_type*& InputDriver::SlotOf(const char* text) const {
  const auto place = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text));
  // Bits 32 to 39 of the product pick the slot. Two texts one byte apart land 185 or 186 slots
  // apart, counting round the 256.
  return byText_[((place * 0x9E3779B97F4A7C15ull) >> 32) % kTextsKept];
}

// The path still leads to the object alone: from the object up to a root of a loaded scene,
// each name is the path's, and no other object beside one on the way shares its name.
bool InputDriver::StillAt(const GameObject& object, const std::vector<std::string_view>& namesUp) const {
  const GameObject* o = &object;
  for (const std::string_view name : namesUp) {
    if (!o || o->destroyed() || o->name != name || !Alone(*o)) return false;
    o = o->parent();
  }
  // The names must run out exactly at a root. If "Panel/Ok" was kept and Panel has since been put
  // under another object, a parent is left over here and the path is searched afresh.
  return !o;
}

// A root is one of a loaded scene, and no other root of one has its name: of the many roots,
// those a glance confirmed are not searched again. Beside its few siblings, a child is searched
// every time.
bool InputDriver::Alone(const GameObject& object) const {
  if (object.parent()) return OnlyOneNamed(object, object.parent()->builtChildren());
  // These are bare addresses that are compared and not followed; Forget empties the list at both
  // ends of a glance, so none is carried into the next one.
  if (std::find(confirmed_.begin(), confirmed_.end(), &object) != confirmed_.end()) return true;
  bool loaded = false;
  for (Scene* scene : engine_.loadedScenes()) {
    if (!OnlyOneNamed(object, scene->roots())) return false;
    // Having no namesake is not enough: a root whose scene is not among the loaded ones is turned
    // down as well.
    loaded = loaded || object.scene() == scene;
  }
  if (loaded && glancing_) confirmed_.push_back(&object);
  return loaded;
}

// The path is copied, but only the pointer to the type name is kept, so callers must pass a string
// literal or other lasting text.
void InputDriver::Refusal::Set(Found found, const char* type, std::string_view path) {
  found_ = found;
  type_ = type;
  path_.assign(path);
}

std::string InputDriver::Refusal::Text() const {
  const std::string quoted = "'" + path_ + "'";
  switch (found_) {
    case Found::Nothing: return "";
    case Found::Elsewhere: return elsewhere_;
    case Found::NoControl: return "found no " + std::string(type_) + " on " + quoted;
    case Found::Inactive: return "found " + quoted + " inactive";
    case Found::Hidden: return "found " + quoted + " hidden by a disabled canvas";
    case Found::Disabled: return "found the " + std::string(type_) + " of " + quoted + " disabled";
    case Found::NotInteractable: return "found " + quoted + " not interactable";
    case Found::NoPress: return "found that " + quoted + " did not take the press";
  }
  return "";
}

// The command must carry the arguments its verb reads: two for slide, type, select and axis, one
// for the others. Button and axis inputs have no control to find, so they report nothing.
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
  if (verb == "axis") SetAxis(args[0], static_cast<float>(command.Number(1)));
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

// Press and release lower the name alike, so "Escape" pressed and "escape" released are the same
// key.
void InputDriver::PressKey(const std::string& key) { Input::PressKey(KeyName(key)); }
void InputDriver::ReleaseKey(const std::string& key) { Input::ReleaseKey(KeyName(key)); }
void InputDriver::SetAxis(const std::string& axis, float value) { TouchInput::SetAxis(axis, value); }

template <class T>
T* InputDriver::FindControl(std::string_view path, const char* type, Refusal& refusal) const {
  ObjectPath::Lookup lookup = Look(path);
  GameObject* object = lookup.object;
  if (!object) {
    refusal.Set(Refusal::Found::Elsewhere, type, path);
    // Set does not touch these words, so they are stored apart; Text gives them back unchanged for
    // this case.
    refusal.elsewhere_ = std::move(lookup.error);
    return nullptr;
  }
  T* control = object->GetComponent<T>();
  // The first test that fails is the one reported. The missing control must be tested first, since
  // the later tests read from it.
  const Refusal::Found found = !control                         ? Refusal::Found::NoControl
                               : !object->activeInHierarchy()   ? Refusal::Found::Inactive
                               : !Canvas::IsShown(*object)      ? Refusal::Found::Hidden
                               : !control->enabled()            ? Refusal::Found::Disabled
                               : !control->interactable         ? Refusal::Found::NotInteractable
                                                                : Refusal::Found::Nothing;
  if (found == Refusal::Found::Nothing) return control;
  refusal.Set(found, type, path);
  return nullptr;
}

std::optional<std::string> InputDriver::Tap(std::string_view path) {
  Refusal refusal;
  if (Tap(path, refusal)) return std::nullopt;
  return refusal.Text();
}

// A refused look returns before Forget, so a failed try leaves the glance and its count as they
// were. NoPress is for a button that passed the tests but still turned the press down.
bool InputDriver::Tap(std::string_view path, Refusal& refusal) {
  Button* button = FindControl<Button>(path, "Button", refusal);
  if (!button) return false;
  Forget();
  if (button->Press()) return true;
  refusal.Set(Refusal::Found::NoPress, "Button", path);
  return false;
}

std::optional<std::string> InputDriver::Slide(const std::string& path, double value) {
  Refusal refusal;
  Slider* slider = FindControl<Slider>(path, "Slider", refusal);
  if (!slider) return refusal.Text();
  Forget();
  slider->SetValue(static_cast<float>(value));
  return std::nullopt;
}

std::optional<std::string> InputDriver::Type(const std::string& path, const std::string& text) {
  Refusal refusal;
  InputField* field = FindControl<InputField>(path, "InputField", refusal);
  if (!field) return refusal.Text();
  Forget();
  field->SetText(text);
  // Ends the edit after the text is set, so that the field finishes on the new text.
  field->EndEdit();
  return std::nullopt;
}

std::optional<std::string> InputDriver::Select(const std::string& path, double index) {
  Refusal refusal;
  Dropdown* dropdown = FindControl<Dropdown>(path, "Dropdown", refusal);
  if (!dropdown) return refusal.Text();
  const std::size_t count = dropdown->options().size();
  // Compared as a double before the cast, so a huge number is refused rather than overflowing an
  // int. With three options, 2 is taken and 3 is refused.
  if (index >= static_cast<double>(count))
    return "found " + std::to_string(count) + " option" + (count == 1 ? "" : "s") + " in '" + path + "'";
  Forget();
  dropdown->SetValue(static_cast<int>(index));
  return std::nullopt;
}

std::optional<std::string> InputDriver::Aim(const std::string& path) {
  ObjectPath::Lookup lookup = Look(path);
  GameObject* target = lookup.object;
  // Existence is enough here: unlike a control, a target may be inactive or hidden.
  if (!target) return lookup.error;
  return AimAt(target->transform().position());
}

std::optional<std::string> InputDriver::AimAt(const glm::vec3& point) {
  Forget();
  GameObject* view = FindRig().view;
  if (!view) return "found no active object tagged MainCamera or Player to turn";
  const glm::vec3 eye = view->transform().position();
  // Points this close give no usable direction, and normalising a zero difference would divide by
  // zero.
  if (glm::length(point - eye) < 1e-4f) return "found the point where the view stands";
  // FlickTowards reads rig_ as FindRig has just left it and needs its view to be non-null.
  if (!FlickTowards(eye, point)) view->transform().LookAt(point);
  return std::nullopt;
}

const InputDriver::Rig& InputDriver::FindRig() {
  // The count starts out empty, which equals no number, so the first call searches. A search that
  // found no view is kept too, until the hierarchy changes.
  if (rig_.changes == GameObject::hierarchyChanges()) return rig_;
  GameObject* view = engine_.FindWithTag("MainCamera");
  if (!view) view = engine_.FindWithTag("Player");
  rig_ = {GameObject::hierarchyChanges(), view, view ? view->GetComponent<LookController>() : nullptr,
          view ? view->GetComponentInParent<BodyTurnController>() : nullptr};
  return rig_;
}

// The body turns "Mouse X" times its sensitivity in degrees, the view tilts "Mouse Y" times its
// own the other way.
bool InputDriver::FlickTowards(const glm::vec3& eye, const glm::vec3& point) {
  const GameObject& view = *rig_.view;
  const LookController* look = rig_.look;
  const BodyTurnController* body = rig_.body;
  // Asked on each aim, because the kept rig holds only the pointers and not whether the controls
  // are in use.
  if (!look || !body || !look->isActiveAndEnabled() || !body->isActiveAndEnabled()) return false;
  // Both values are divisors below. Written as a negated comparison, the test turns away NaN along
  // with zero and negative values.
  if (!(look->sensitivity > 0) || !(body->normalSensitivity > 0)) return false;
  const glm::vec3 want = glm::normalize(point - eye);
  const glm::vec3 have = view.transform().forward();
  // Takes the short way round: from -170 to 170 the difference is 340, which wraps to -20. Pitch
  // needs no wrapping, as both angles lie within -90 to 90.
  const float yaw = Wrapped(YawOf(want) - YawOf(have));
  const float pitch = PitchOf(want) - PitchOf(have);
  // Dividing by the sensitivity undoes the controls' own multiplication: a yaw of 30 degrees at
  // sensitivity 2 is a flick of 15. Tilting 10 degrees further down at sensitivity 2 is -5, since
  // the view tilts against the axis.
  engine_.Module<LookFlick>().Flick(yaw / body->normalSensitivity, -pitch / look->sensitivity);
  return true;
}

}  // namespace kestrel
