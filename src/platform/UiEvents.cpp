/*
 * Collects reports of UI changes for a watcher that polls, and calls the bindings of UI events.
 * The static reporters find the module on the current engine and do nothing when either is absent;
 * otherwise they raise a count and note a place. ForgetPlaces empties the places but leaves the
 * counts, so a watcher must remember the last count it saw.
 */
#include "platform/UiEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// An unknown component type or method gives false, so such a binding is called with the event's
// own value.
static bool TakesComponent(const Binding& binding) {
  const TypeInfo* type = TypeRegistry::Find(binding.component);
  const MethodInfo* method = type ? type->FindMethod(binding.method) : nullptr;
  return method && method->arg == ArgKind::Component;
}

void UiEvents::TextChanged(const Text& text) {
  Engine* engine = Engine::CurrentOrNull();
  UiEvents* events = engine ? engine->FindModule<UiEvents>() : nullptr;
  if (events && events->onTextChanged) events->onTextChanged(text);
}

namespace {

UiEvents* Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindModule<UiEvents>() : nullptr;
}

bool CanvasOnOrAbove(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

const GameObject* RootOf(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root;
}

bool CanvasBelow(const GameObject& object) {
  for (const auto& child : object.children())
    if (child->GetComponent<Canvas>() || CanvasBelow(*child)) return true;
  return false;
}

}  // namespace

void UiEvents::Places::Add(const GameObject* object) {
  if (tooMany) return;
  // Duplicates are kept and take up room too. With a limit of 64, the 65th report empties the list
  // and makes it read as null until Clear.
  if (objects.size() < kPlacesKept) {
    objects.push_back(object);
    return;
  }
  tooMany = true;
  objects.clear();
}

void UiEvents::LayoutChangedAt(const GameObject& object) {
  UiEvents* events = Current();
  if (!events || !CanvasOnOrAbove(object)) return;
  ++events->layoutChanges_;
  events->layoutPlaces_.Add(&object);
}

const std::vector<const GameObject*>* UiEvents::layoutChangedAt() const { return layoutPlaces_.list(); }

void UiEvents::StructureChanged() {
  UiEvents* events = Current();
  if (!events) return;
  ++events->structureChanges_;
  // Setting the flag directly makes the list null at once, even if only a few places were noted
  // before.
  events->structurePlaces_.tooMany = true;
}

void UiEvents::StructureChangedAt(const GameObject& object) {
  UiEvents* events = Current();
  if (!events || !(CanvasOnOrAbove(object) || CanvasBelow(object))) return;
  ++events->structureChanges_;
  // The root is looked up now, because a later move could put the object in another tree.
  events->structurePlaces_.Add(RootOf(object));
}

const std::vector<const GameObject*>* UiEvents::structureChangedIn() const { return structurePlaces_.list(); }

void UiEvents::ForgetPlaces() {
  layoutPlaces_.Clear();
  structurePlaces_.Clear();
}

void UiEvents::Send(const BindingList& bindings, const Arg& value, Component& sender) {
  // A handler may change the sender's list; work on a copy.
  const BindingList copy = bindings;
  for (const Binding& b : copy) b.Call(TakesComponent(b) ? Arg(&sender) : value);
}


}  // namespace kestrel
