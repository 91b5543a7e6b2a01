/*
 * Turns the state of a named touch button into paired onDown and onUp events, with held_
 * remembering a press that still needs its release.
 */
#include "platform/HoldButton.h"

#include "platform/Canvas.h"
#include "platform/TouchInput.h"
#include "platform/TypeRegistry.h"
#include "platform/UiEvents.h"

namespace kestrel {

void HoldButton::describe(TypeBuilder<HoldButton>& t) {
  t.Base<Behaviour>();
  t.Field("input", &HoldButton::input);
  t.Field("onDown", &HoldButton::onDown);
  t.Field("onUp", &HoldButton::onUp);
}

void HoldButton::Update() {
  if (!Canvas::IsShown(gameObject())) return;
  if (!held_ && TouchInput::GetButtonDown(input)) {
    held_ = true;
    UiEvents::Send(onDown, {}, *this);
  }
  if (held_ && !TouchInput::GetButton(input)) Release();
}

void HoldButton::OnDisable() {
  if (held_) Release();
}

void HoldButton::Release() {
  // Cleared before sending, so a handler that disables this object does not cause a second onUp.
  held_ = false;
  UiEvents::Send(onUp, {}, *this);
}

}  // namespace kestrel
