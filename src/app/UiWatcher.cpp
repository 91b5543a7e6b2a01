#include "app/UiWatcher.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <typeindex>
#include <typeinfo>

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

bool ByObject(const std::pair<const GameObject*, std::size_t>& a, const std::pair<const GameObject*, std::size_t>& b) {
  return std::less<>()(a.first, b.first);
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
  index_.clear();
}

std::optional<std::string> UiWatcher::TextOf(const GameObject& object) {
  const Text* text = object.GetComponent<Text>();
  if (!text) return std::nullopt;
  return text->text();
}

// A large level costs a walk and no strings; names are copied only for the UI. Children a load
// left unbuilt are not looked at: their building counts as a change of the UI's make-up. Whether
// an object is shown is what Canvas::IsShown tells (active, and no canvas on it or above it
// switched off), with the canvases above it known from the walk down.
void UiWatcher::Collect(GameObject& object, const GameObject& root, std::size_t up, bool canvasesOn,
                        std::vector<Seen>& out) const {
  if (object.destroyed()) return;
  const Canvases canvases = CanvasesOf(object);
  const bool ui = up != kTopmost || canvases.held;
  canvasesOn = canvasesOn && canvases.allOn;
  std::size_t self = kTopmost;
  if (ui) {
    self = out.size();
    Seen& seen = out.emplace_back();
    seen.object = Ref<GameObject>(&object);
    seen.self = &object;
    seen.root = &root;
    seen.up = up;
    seen.name = up == kTopmost ? ObjectPath::Of(object) : object.name;
    seen.holdsCanvas = canvases.held;
    seen.canvasesOn = canvasesOn;
    seen.shown = object.activeInHierarchy() && canvasesOn;
  }
  for (const auto& child : object.builtChildren()) Collect(*child, root, self, canvasesOn, out);
  if (ui) out[self].end = out.size();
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
    for (const auto& root : scene->roots()) Collect(*root, *root, kTopmost, true, now);
  return now;
}

// The trees named are walked; the others keep the pieces of UI the last look found in them,
// moved over, unless one of those objects has been destroyed since. `moved` tells where each
// entry of the last look went (kTopmost: not moved), and `index` comes out as the new look's,
// made of the last one's and that of the entries walked.
std::vector<UiWatcher::Seen> UiWatcher::LookIn(const std::vector<const GameObject*>& trees,
                                               std::vector<std::size_t>& moved, Index& index) {
  std::vector<Seen> now;
  now.reserve(seen_.size());
  Index tops;  // the first top of a piece of the last look in each tree
  for (std::size_t i = 0; i < seen_.size(); i = seen_[i].end)
    if (i == 0 || seen_[i].root != seen_[i - 1].root) tops.emplace_back(seen_[i].root, i);
  std::sort(tops.begin(), tops.end(), ByObject);
  for (Scene* scene : engine_->loadedScenes())
    for (const auto& root : scene->roots()) {
      const bool walk = std::binary_search(trees.begin(), trees.end(), root.get(), std::less<>());
      if (walk || !KeepPieces(*root, tops, now, moved)) Collect(*root, *root, kTopmost, true, now);
    }
  Index walked;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!now[i].kept) walked.emplace_back(now[i].self, i);
  std::sort(walked.begin(), walked.end(), ByObject);
  Index kept;
  kept.reserve(now.size() - walked.size());
  for (const auto& [object, i] : index_)
    if (moved[i] != kTopmost) kept.emplace_back(object, moved[i]);
  index.resize(now.size());
  std::merge(kept.begin(), kept.end(), walked.begin(), walked.end(), index.begin(), ByObject);
  return now;
}

// Moves the entries of the last look in the tree of this root over, when all of them are still
// there; false, and nothing moved, when one is not.
bool UiWatcher::KeepPieces(const GameObject& root, const Index& tops, std::vector<Seen>& out,
                           std::vector<std::size_t>& moved) {
  const std::size_t begin = Find(tops, &root);
  if (begin == kTopmost) return true;
  std::size_t end = begin;
  while (end < seen_.size() && seen_[end].root == &root) end = seen_[end].end;
  for (std::size_t i = begin; i < end; ++i) {
    const GameObject* object = seen_[i].object.get();
    if (seen_[i].gone || !object || object->destroyed()) return false;
  }
  const std::size_t at = out.size();
  for (std::size_t i = begin; i < end; ++i) {
    moved[i] = out.size();
    Seen& kept = out.emplace_back(std::move(seen_[i]));
    if (kept.up != kTopmost) kept.up = kept.up - begin + at;
    kept.end = kept.end - begin + at;
    kept.change = Seen::Change::None;
    kept.kept = true;
  }
  return true;
}

UiWatcher::Index UiWatcher::IndexOf(const std::vector<Seen>& look) {
  Index index;
  index.reserve(look.size());
  for (std::size_t i = 0; i < look.size(); ++i) index.emplace_back(look[i].self, i);
  std::sort(index.begin(), index.end(), ByObject);
  return index;
}

// The entry of the object, or kTopmost when the look has none.
std::size_t UiWatcher::Find(const Index& index, const GameObject* object) {
  auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(object, std::size_t{0}), ByObject);
  return it != index.end() && it->first == object ? it->second : kTopmost;
}

// Whether no canvas above the entry is switched off, asked of the objects now: a canvas may have
// been switched off while its object was inactive, which no event tells.
bool UiWatcher::CanvasesOnAbove(std::size_t index) const {
  for (std::size_t up = seen_[index].up; up != kTopmost; up = seen_[up].up) {
    const GameObject* object = seen_[up].object.get();
    if (seen_[up].holdsCanvas && object && !CanvasesOf(*object).allOn) return false;
  }
  return true;
}

bool UiWatcher::MayHaveChanged() const {
  return StructureMayHaveChanged() || events_->layoutChanges() != layoutSeen_;
}

bool UiWatcher::StructureMayHaveChanged() const {
  return stale_ || !events_ || events_->structureChanges() != structureSeen_;
}

void UiWatcher::Sample() {
  if (!MayHaveChanged()) return;
  if (stale_ || !events_) {
    LookAll(nullptr);
  } else if (StructureMayHaveChanged()) {
    const std::optional<std::vector<const GameObject*>> trees = ChangedTrees();
    LookAll(trees ? &*trees : nullptr);
  } else {
    LookAgainAt(events_->layoutChangedAt());
  }
  stale_ = false;
  if (!events_) return;
  layoutSeen_ = events_->layoutChanges();
  structureSeen_ = events_->structureChanges();
  events_->ForgetPlaces();
}

// The roots of the trees in which the UI's make-up or layout changed, in the order of their
// addresses; none when the events kept no list (all may have changed).
std::optional<std::vector<const GameObject*>> UiWatcher::ChangedTrees() const {
  const std::vector<const GameObject*>* structure = events_->structureChangedIn();
  const std::vector<const GameObject*>* layout = events_->layoutChangedAt();
  if (!structure || !layout) return std::nullopt;
  std::vector<const GameObject*> roots = *structure;
  for (const GameObject* object : *layout)
    if (const std::size_t i = Find(index_, object); i != kTopmost) roots.push_back(seen_[i].root);
  std::sort(roots.begin(), roots.end(), std::less<>());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

// A walk of the trees named (null: all), compared with the last look object by object: the
// objects seen shown last time that are gone (destroyed, unloaded, moved away from a canvas), then
// those shown or hidden since.
void UiWatcher::LookAll(const std::vector<const GameObject*>* trees) {
  std::vector<std::size_t> moved(seen_.size(), kTopmost);
  Index index;
  std::vector<Seen> now = trees ? LookIn(*trees, moved, index) : Look();
  if (!trees) index = IndexOf(now);
  std::vector<std::string> hidden, changed;
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    Seen& s = seen_[i];
    s.change = Seen::Change::None;
    if (!s.shown || moved[i] != kTopmost || (s.object.get() == s.self && Find(index, s.self) != kTopmost)) continue;
    s.change = Seen::Change::Vanished;
    if (s.up == kTopmost || seen_[s.up].change != Seen::Change::Vanished)
      hidden.push_back("hidden " + PathOf(seen_, i));
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i].kept) continue;
    const std::size_t before = Find(index_, now[i].self);
    const bool was = before != kTopmost && seen_[before].object.get() == now[i].self && seen_[before].shown;
    NoteChange(now, i, was, now[i].up == kTopmost ? nullptr : &now[now[i].up], changed);
  }
  Report(hidden, changed);
  seen_ = std::move(now);
  index_ = std::move(index);
}

// Only the objects at which the layout changed, and those under them, can have been shown or
// hidden: each such piece of the last look is looked at again once, in the order of the look.
// Without the list (too many changed), every piece is.
void UiWatcher::LookAgainAt(const std::vector<const GameObject*>* changed) {
  std::vector<std::size_t> tops;
  if (changed) {
    for (const GameObject* object : *changed)
      if (const std::size_t i = Find(index_, object); i != kTopmost) tops.push_back(i);
    std::sort(tops.begin(), tops.end());
  } else {
    for (std::size_t i = 0; i < seen_.size(); i = seen_[i].end) tops.push_back(i);
  }
  std::vector<std::string> hidden, shown;
  std::size_t next = 0;  // the entries before it were looked at again
  for (const std::size_t top : tops) {
    if (top < next) continue;
    LookAgain(top, hidden, shown);
    next = seen_[top].end;
  }
  Report(hidden, shown);
}

// The entry and those under it as they are now: those destroyed since gone, and whether each is
// shown asked again (no canvas came or went, so each still has the canvases it had). Its parent
// was not looked at again, so it counts as unchanged.
void UiWatcher::LookAgain(std::size_t begin, std::vector<std::string>& hidden, std::vector<std::string>& changed) {
  for (std::size_t i = begin; i < seen_[begin].end; ++i) {
    Seen& s = seen_[i];
    s.change = Seen::Change::None;
    if (s.gone) continue;
    const Seen* above = i == begin || s.up == kTopmost ? nullptr : &seen_[s.up];
    const GameObject* object = s.object.get();
    const bool was = s.shown;
    if (!object || object->destroyed() || (above && above->gone)) {
      s.gone = true;
      s.shown = false;
      if (!was) continue;
      s.change = Seen::Change::Vanished;
      if (!above || above->change != Seen::Change::Vanished) hidden.push_back("hidden " + PathOf(seen_, i));
      continue;
    }
    s.canvasesOn = (above ? above->canvasesOn : CanvasesOnAbove(i)) && (!s.holdsCanvas || CanvasesOf(*object).allOn);
    s.shown = object->activeInHierarchy() && s.canvasesOn;
    NoteChange(seen_, i, was, above, changed);
  }
}

// Notes whether the entry was shown or hidden since it was `was`, and reports it unless its
// parent (null: none, or one not looked at again) changed the same way.
void UiWatcher::NoteChange(std::vector<Seen>& look, std::size_t index, bool was, const Seen* parent,
                           std::vector<std::string>& lines) {
  Seen& s = look[index];
  s.change = Seen::Change::None;
  if (was == s.shown) return;
  s.change = s.shown ? Seen::Change::Shown : Seen::Change::Hidden;
  if (!parent || parent->change != s.change)
    lines.push_back((s.shown ? "shown " : "hidden ") + PathOf(look, index));
}

void UiWatcher::Report(const std::vector<std::string>& hidden, const std::vector<std::string>& changed) const {
  for (const std::string& line : hidden) timeline_->Add(EventKind::Ui, line);
  for (const std::string& line : changed) timeline_->Add(EventKind::Ui, line);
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
