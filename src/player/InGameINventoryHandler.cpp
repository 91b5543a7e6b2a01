/*
 * Opens and closes the inventory panel and keeps the HUD buttons in step with it. EnableScreen
 * either uses up isOnce or disables the buttons, and DisableScreen enables them again.
 */
#include "player/InGameINventoryHandler.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void InGameINventoryHandler::describe(TypeBuilder<InGameINventoryHandler>& t) {
  t.Base<Behaviour>();
  t.Field("resetPos", &InGameINventoryHandler::resetPos);
  t.Field("isOnce", &InGameINventoryHandler::isOnce);
  t.Field("btns", &InGameINventoryHandler::btns);
  t.Method("EnableScreen", &InGameINventoryHandler::EnableScreen);
  t.Method("DisableScreen", &InGameINventoryHandler::DisableScreen);
  t.Method("SetButtonStats", &InGameINventoryHandler::SetButtonStats);
  t.Method("SetIsOnce", &InGameINventoryHandler::SetIsOnce);
}

// Clears the object's own active flag too, so a panel that went off with its parent does not
// return with it.
void InGameINventoryHandler::OnDisable() {
  if (resetPos) transform().SetPosition(resetPos->position());
  gameObject().SetActive(false);
}

void InGameINventoryHandler::EnableScreen() {
  gameObject().SetActive(true);
  // The flag covers one opening: that one leaves the buttons alone, and the next switches them
  // off.
  if (isOnce)
    isOnce = false;
  else
    SetButtonStats(false);
}

// Only this route enables the buttons; OnDisable by itself leaves them untouched.
void InGameINventoryHandler::DisableScreen() {
  gameObject().SetActive(false);
  SetButtonStats(true);
}

void InGameINventoryHandler::SetButtonStats(bool toSet) {
  for (const Ref<Button>& button : btns)
    if (button) button->interactable = toSet;
}

void InGameINventoryHandler::SetIsOnce(bool toSet) {
  isOnce = toSet;
  Log::Info("SET");
}

}  // namespace kestrel
