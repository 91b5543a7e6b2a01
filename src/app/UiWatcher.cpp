#include "app/UiWatcher.h"

#include <sstream>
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

namespace kestrel {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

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
  seen_.clear();
}

std::optional<std::string> UiWatcher::TextOf(const GameObject& object) {
  const Text* text = object.GetComponent<Text>();
  if (!text) return std::nullopt;
  return text->text();
}

// Paths are made only for the UI, so a large level costs a walk and no strings.
void UiWatcher::Collect(GameObject& object, const std::string* parentPath, std::vector<Seen>& out) const {
  if (object.destroyed()) return;
  const bool ui = parentPath || object.GetComponent<Canvas>();
  std::string path;
  if (ui) {
    path = parentPath ? *parentPath + "/" + object.name : ObjectPath::Of(object);
    out.push_back({Ref<GameObject>(&object), &object, object.parent(), path, Canvas::IsShown(object)});
  }
  for (const auto& child : object.children()) Collect(*child, ui ? &path : nullptr, out);
}

std::vector<UiWatcher::Seen> UiWatcher::Look() const {
  std::vector<Seen> now;
  if (!engine_) return now;
  for (Scene* scene : engine_->loadedScenes())
    for (const auto& root : scene->roots()) Collect(*root, nullptr, now);
  return now;
}

void UiWatcher::Sample() {
  std::vector<Seen> now = Look();
  ReportVanished(now);
  ReportChanged(now);
  seen_ = std::move(now);
}

// Objects seen shown last time that are gone (destroyed, unloaded, moved away from a canvas).
void UiWatcher::ReportVanished(const std::vector<Seen>& now) const {
  std::unordered_set<const GameObject*> present;
  for (const Seen& s : now) present.insert(s.self);
  std::unordered_set<const GameObject*> vanished;
  for (const Seen& s : seen_) {
    if (!s.shown || (s.object.get() == s.self && present.count(s.self))) continue;
    vanished.insert(s.self);
    if (!vanished.count(s.parent)) timeline_->Add(EventKind::Ui, "hidden " + s.path);
  }
}

void UiWatcher::ReportChanged(const std::vector<Seen>& now) const {
  std::unordered_map<const GameObject*, bool> before;
  for (const Seen& s : seen_)
    if (s.object.get() == s.self) before[s.self] = s.shown;
  std::unordered_map<const GameObject*, bool> changed;
  for (const Seen& s : now) {
    auto it = before.find(s.self);
    const bool was = it != before.end() && it->second;
    if (was == s.shown) continue;
    changed[s.self] = s.shown;
    auto parent = changed.find(s.parent);
    if (parent == changed.end() || parent->second != s.shown)
      timeline_->Add(EventKind::Ui, (s.shown ? "shown " : "hidden ") + s.path);
  }
}

std::vector<std::string> UiWatcher::Dump() const {
  std::vector<std::string> lines;
  for (const Seen& s : Look())
    if (s.shown) lines.push_back(s.path + Controls(*s.object.get()));
  if (lines.empty()) lines.push_back("(no UI on screen)");
  return lines;
}

}  // namespace kestrel
