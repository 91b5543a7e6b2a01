#pragma once
#include "platform/Behaviour.h"
#include "platform/Binding.h"

namespace kestrel {

// A clickable button. Its clicks are the `onClick` bindings of scene data.
class Button : public Behaviour {
 public:
  static void describe(TypeBuilder<Button>& t);

  bool interactable = true;
  BindingList onClick;

  // A click by the player: calls `onClick` only when the button can take one (interactable,
  // enabled, on an active object, under no disabled canvas). Whether it did.
  bool Press();
};

}  // namespace kestrel
