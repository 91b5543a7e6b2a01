/*
 * Applies `toSet` to the whole object list once FirstPlayerEntry accepts a collider.
 */
#include "mission/ObjectEnableOnTriggerScript.h"

#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "mission/PlayerTrigger.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ObjectEnableOnTriggerScript::describe(TypeBuilder<ObjectEnableOnTriggerScript>& t) {
  t.Base<Behaviour>();
  t.Field("objectToEnable", &ObjectEnableOnTriggerScript::objectToEnable);
  t.Field("isOnce", &ObjectEnableOnTriggerScript::isOnce);
  t.Field("toSet", &ObjectEnableOnTriggerScript::toSet);
}

void ObjectEnableOnTriggerScript::OnTriggerEnter(Collider& other) {
  // `isOnce` goes by reference and is also a registered field, so a volume that starts with it
  // true never fires.
  if (FirstPlayerEntry(other, isOnce)) SetAllActive(objectToEnable, toSet);
}

}  // namespace kestrel
