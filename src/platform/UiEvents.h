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
  void ForgetLayoutChanges();
  // How many times the objects that make up the UI, or their places, may have changed: a canvas
  // added or removed, an object placed in, or moved into or out of, a piece of UI. The watcher
  // then walks the scenes again; after a layout change it only looks again at what it saw.
  std::uint64_t structureChanges() const { return structureChanges_; }
  static void StructureChanged();
  // A change at this object, which counts when a canvas is on it, above it or below it.
  static void StructureChangedAt(const GameObject& object);
  // Calls the bindings of one UI event. A bound method that takes a component receives the
  // sender (a slider handler gets its slider); any other receives `value`, unless the binding
  // fixes its own argument.
  static void Send(const BindingList& bindings, const Arg& value, Component& sender);
  // Within 0..1; a value that is not a number counts as 0.

 private:
  static constexpr std::size_t kPlacesKept = 64;

  std::uint64_t layoutChanges_ = 0;
  std::vector<const GameObject*> layoutChangedAt_;
  bool tooManyLayoutChanges_ = false;
  std::uint64_t structureChanges_ = 0;
};

}  // namespace kestrel
