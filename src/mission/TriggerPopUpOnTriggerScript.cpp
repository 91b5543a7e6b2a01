/*
 * Reacts to a collider entering the trigger: once FirstPlayerEntry accepts it, the pop-up message
 * is shown and the two object lists are switched.
 */
#include "mission/TriggerPopUpOnTriggerScript.h"

#include "interface/UIManagerScript.h"
#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "mission/PlayerTrigger.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void TriggerPopUpOnTriggerScript::describe(TypeBuilder<TriggerPopUpOnTriggerScript>& t) {
  t.Base<Behaviour>();
  t.Field("isOnce", &TriggerPopUpOnTriggerScript::isOnce);
  t.Field("message", &TriggerPopUpOnTriggerScript::message);
  t.Field("objToEnable", &TriggerPopUpOnTriggerScript::objToEnable);
  t.Field("objToDisable", &TriggerPopUpOnTriggerScript::objToDisable);
}

void TriggerPopUpOnTriggerScript::OnTriggerEnter(Collider& other) {
  if (!FirstPlayerEntry(other, isOnce)) return;
  // Without a UI manager only the message is skipped; the objects still switch.
  if (UIManagerScript* ui = UIManagerScript::Insatnce) ui->TriggerPopUpMessage(message);
  SetAllActive(objToEnable, true);
  // Runs last, so an object in both lists ends up inactive.
  SetAllActive(objToDisable, false);
}

}  // namespace kestrel
