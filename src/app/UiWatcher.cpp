#include "app/UiWatcher.h"

#include <sstream>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "app/ObjectPath.h"
#include "app/Timeline.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The canvases on an object: whether it holds any, and whether all it holds are switched on.
// Asked of every object of the scenes in a walk, so the registered type (known to the component
// once asked) is compared instead of a cast through the hierarchy; no type derives from Canvas.
struct Canvases {
  bool held = false;
  bool allOn = true;
};

Canvases CanvasesOf(const GameObject& object) {
  static const TypeInfo* const canvasType = TypeRegistry::Find(std::type_index(typeid(Canvas)));
  Canvases canvases;
  for (const auto& component : object.components()) {
    if (component->typeInfo() != canvasType) continue;
    canvases.held = true;
    canvases.allOn = canvases.allOn && component->enabled();
  }
  return canvases;
}

const char* Usable(bool interactable, bool enabled) {
  if (!enabled) return ", disabled";
  return interactable ? "" : ", not interactable";
}

// The controls on an object, as the dump shows them.
std::string Controls(const GameObject& object) {
  std::ostringstream out;
  if (const Text* text = object.GetComponent<Text>()) out << ' ' << Quoted(text->text());
  if (const Button* b = object.GetComponent<Button>())
    out << " [button" << Usable(b->interactable, b->enabled()) << ']';
  if (const Slider* s = object.GetComponent<Slider>())
    out << " [slider " << s->value() << Usable(s->interactable, s->enabled()) << ']';
  if (const InputField* f = object.GetComponent<InputField>())
    out << " [input " << Quoted(f->text()) << Usable(f->interactable, f->enabled()) << ']';
  if (const Dropdown* d = object.GetComponent<Dropdown>())
    out << " [dropdown " << d->value() << ' ' << Quoted(d->captionText()) << Usable(d->interactable, d->enabled())
        << ']';
  return out.str();
}

}  // namespace

void UiWatcher::Attach(Engine* engine, Timeline* timeline) {
  engine_ = engine;
  timeline_ = timeline;
  events_ = engine ? &engine->Module<UiEvents>() : nullptr;
  layoutSeen_ = 0;
  structureSeen_ = 0;
  stale_ = true;
  seen_.clear();
}

std::optional<std::string> UiWatcher::TextOf(const GameObject& object) {
  const Text* text = object.GetComponent<Text>();
  if (!text) return std::nullopt;
  return text->text();
}

// A large level costs a walk and no strings; names are copied only for the UI. Children a load
// left unbuilt are not looked at: their building counts as a change of the UI's make-up. Whether an object
// is shown is what Canvas::IsShown tells (active, and no canvas on it or above it switched off),
// with the canvases above it known from the walk down.
void UiWatcher::Collect(GameObject& object, std::size_t up, bool canvasesOn, std::vector<Seen>& out) const {
  if (object.destroyed()) return;
  const Canvases canvases = CanvasesOf(object);
  const bool ui = up != kTopmost || canvases.held;
  canvasesOn = canvasesOn && canvases.allOn;
  std::size_t self = kTopmost;
  if (ui) {
    self = out.size();
    out.push_back({Ref<GameObject>(&object), &object, object.parent(), up,
                   up == kTopmost ? ObjectPath::Of(object) : object.name, canvases.held,
                   object.activeInHierarchy() && canvasesOn});
  }
  for (const auto& child : object.builtChildren()) Collect(*child, self, canvasesOn, out);
}

std::string UiWatcher::PathOf(const std::vector<Seen>& look, std::size_t index) {
  const Seen& s = look[index];
  return s.up == kTopmost ? s.name : PathOf(look, s.up) + "/" + s.name;
}

std::vector<UiWatcher::Seen> UiWatcher::Look() const {
  std::vector<Seen> now;
  if (!engine_) return now;
  now.reserve(seen_.size());
  for (Scene* scene : engine_->loadedScenes())
    for (const auto& root : scene->roots()) Collect(*root, kTopmost, true, now);
  return now;
}

// The objects of the last look again, as they are now: those destroyed since left out, and
// whether each is shown asked again (no canvas came or went, so each still has the canvases it
// had).
std::vector<UiWatcher::Seen> UiWatcher::LookAgain() const {
  std::vector<Seen> now;
  now.reserve(seen_.size());
  std::vector<std::size_t> index(seen_.size(), kTopmost);  // where each of seen_ went in now
  std::vector<bool> canvasesOn;
  canvasesOn.reserve(seen_.size());
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    const Seen& s = seen_[i];
    GameObject* object = s.object.get();
    if (!object || object->destroyed() || (s.up != kTopmost && index[s.up] == kTopmost)) continue;
    const std::size_t up = s.up == kTopmost ? kTopmost : index[s.up];
    const bool on = (up == kTopmost || canvasesOn[up]) && (!s.holdsCanvas || CanvasesOf(*object).allOn);
    index[i] = now.size();
    canvasesOn.push_back(on);
    now.push_back(s);
    now.back().up = up;
    now.back().shown = object->activeInHierarchy() && on;
  }
  return now;
}

bool UiWatcher::MayHaveChanged() const {
  return StructureMayHaveChanged() || events_->layoutChanges() != layoutSeen_;
}

bool UiWatcher::StructureMayHaveChanged() const {
  return stale_ || !events_ || events_->structureChanges() != structureSeen_;
}

void UiWatcher::Sample() {
  if (!MayHaveChanged()) return;
  std::vector<Seen> now = StructureMayHaveChanged() ? Look() : LookAgain();
  if (!Unchanged(now)) {
    ReportVanished(now);
    ReportChanged(now);
  }
  seen_ = std::move(now);
  stale_ = false;
  if (!events_) return;
  layoutSeen_ = events_->layoutChanges();
  structureSeen_ = events_->structureChanges();
}

// Most frames show the same objects, alive and in the same places, as the last look; there is
// nothing to report then, and the reports' lookups are skipped.
bool UiWatcher::Unchanged(const std::vector<Seen>& now) const {
  if (now.size() != seen_.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const Seen& before = seen_[i];
    if (before.object.get() != before.self || before.self != now[i].self || before.parent != now[i].parent ||
        before.shown != now[i].shown)
      return false;
  }
  return true;
}

// Objects seen shown last time that are gone (destroyed, unloaded, moved away from a canvas).
void UiWatcher::ReportVanished(const std::vector<Seen>& now) const {
  std::unordered_set<const GameObject*> present;
  for (const Seen& s : now) present.insert(s.self);
  std::unordered_set<const GameObject*> vanished;
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    const Seen& s = seen_[i];
    if (!s.shown || (s.object.get() == s.self && present.count(s.self))) continue;
    vanished.insert(s.self);
    if (!vanished.count(s.parent)) timeline_->Add(EventKind::Ui, "hidden " + PathOf(seen_, i));
  }
}

void UiWatcher::ReportChanged(const std::vector<Seen>& now) const {
  std::unordered_map<const GameObject*, bool> before;
  for (const Seen& s : seen_)
    if (s.object.get() == s.self) before[s.self] = s.shown;
  std::unordered_map<const GameObject*, bool> changed;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const Seen& s = now[i];
    auto it = before.find(s.self);
    const bool was = it != before.end() && it->second;
    if (was == s.shown) continue;
    changed[s.self] = s.shown;
    auto parent = changed.find(s.parent);
    if (parent == changed.end() || parent->second != s.shown)
      timeline_->Add(EventKind::Ui, (s.shown ? "shown " : "hidden ") + PathOf(now, i));
  }
}

std::vector<std::string> UiWatcher::Dump() const {
  std::vector<std::string> lines;
  const std::vector<Seen> look = Look();
  for (std::size_t i = 0; i < look.size(); ++i)
    if (look[i].shown) lines.push_back(PathOf(look, i) + Controls(*look[i].object.get()));
  if (lines.empty()) lines.push_back("(no UI on screen)");
  return lines;
}

}  // namespace kestrel
