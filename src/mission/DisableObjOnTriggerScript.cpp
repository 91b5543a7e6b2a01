/*
 * Switches off its whole object, not just the collider, when FirstPlayerEntry accepts the entry;
 * isOnce goes into that test as the record of an earlier firing.
 */
#include "mission/DisableObjOnTriggerScript.h"

#include "mission/PlayerTrigger.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void DisableObjOnTriggerScript::describe(TypeBuilder<DisableObjOnTriggerScript>& t) {
  t.Base<Behaviour>();
  t.Field("isOnce", &DisableObjOnTriggerScript::isOnce);
}

void DisableObjOnTriggerScript::OnTriggerEnter(Collider& other) {
  if (FirstPlayerEntry(other, isOnce)) gameObject().SetActive(false);
}

}  // namespace kestrel
