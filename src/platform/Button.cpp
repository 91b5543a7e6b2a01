/*
 * Registers a button's data and its Press method by name, and turns an accepted press into one
 * send of `onClick`.
 */
#include "platform/Button.h"

#include "platform/Canvas.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

void Button::describe(TypeBuilder<Button>& t) {
  t.Base<Behaviour>();
  t.Field("interactable", &Button::interactable);
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

bool Button::Press() {
  // The cheap tests come first, since Canvas::IsShown may walk up through all the parents.
  if (!interactable || !isActiveAndEnabled() || !Canvas::IsShown(gameObject())) return false;
  UiEvents::Send(onClick, {}, *this);
  return true;
}

}  // namespace kestrel
