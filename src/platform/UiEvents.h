#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Arg.h"
#include "platform/Binding.h"
#include "platform/EngineModule.h"

namespace kestrel {

class Component;
class GameObject;
class Text;

// The observers of the UI and the one way its components call their bindings.
//
// Observing is optional and cheap: the module exists only once the program asks for it
// (`Engine::Module<UiEvents>()`), and components look it up without creating it, so a run that
// watches nothing pays one lookup per change. What the program can read for itself (which
// objects are shown, `Canvas::IsShown`) has no slot here.
class UiEvents : public EngineModule {
 public:
  // After a Text's text changed through SetText (scene data and clones do not report).
  std::function<void(const Text&)> onTextChanged;

  static void TextChanged(const Text& text);

  // How many times a piece of UI may have been shown or hidden: a canvas switched on or off, an
  // object in a piece of UI activated, deactivated or destroyed. A watcher of the screen looks
  // again only when a count grew, so a frame that changes no UI costs it nothing.
  std::uint64_t layoutChanges() const { return layoutChanges_; }
  // A change at this object, which counts when it is part of a piece of UI (a canvas on it or
  // above it).
  static void LayoutChangedAt(const GameObject& object);
  // The objects at which those changes happened since the watcher last forgot them, so that it
  // looks again at those alone; they are never followed, and may be destroyed since. Null when
  // there were too many to keep: all of the UI may have changed then.
  const std::vector<const GameObject*>* layoutChangedAt() const;
  // How many times the objects that make up the UI, or their places, may have changed: a canvas
  // added or removed, an object placed in, or moved into or out of, a piece of UI. The watcher
  // then walks those trees again; after a layout change it only looks again at what it saw.
  std::uint64_t structureChanges() const { return structureChanges_; }
  // A change anywhere: the watcher then walks all the scenes.
  static void StructureChanged();
  // A change at this object, which counts when a canvas is on it, above it or below it.
  static void StructureChangedAt(const GameObject& object);
  // The roots of the trees in which those changes happened, as they were then, so that the
  // watcher walks those trees alone; never followed. Null when there were too many to keep, or
  // a change anywhere.
  const std::vector<const GameObject*>* structureChangedIn() const;
  // After a look: the places of both kinds of change are forgotten.
  void ForgetPlaces();
  // Calls the bindings of one UI event. A bound method that takes a component receives the
  // sender (a slider handler gets its slider); any other receives `value`, unless the binding
  // fixes its own argument.
  static void Send(const BindingList& bindings, const Arg& value, Component& sender);
  // Within 0..1; a value that is not a number counts as 0.

 private:
  static constexpr std::size_t kPlacesKept = 64;

  // Where changes happened, while they are few.
  struct Places {
    std::vector<const GameObject*> objects;
    bool tooMany = false;
    void Add(const GameObject* object);
    void Clear() {
      objects.clear();
      tooMany = false;
    }
    const std::vector<const GameObject*>* list() const { return tooMany ? nullptr : &objects; }
  };

  std::uint64_t layoutChanges_ = 0;
  Places layoutPlaces_;
  std::uint64_t structureChanges_ = 0;
  Places structurePlaces_;
};

}  // namespace kestrel
