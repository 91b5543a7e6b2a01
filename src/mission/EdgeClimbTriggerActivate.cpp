/*
 * Arms a second trigger on entry into this one; nothing here disables it again, and an empty
 * reference is ignored.
 */
#include "mission/EdgeClimbTriggerActivate.h"

#include "platform/BoxCollider.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void EdgeClimbTriggerActivate::describe(TypeBuilder<EdgeClimbTriggerActivate>& t) {
  t.Base<Behaviour>();
  t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider&) {
  if (triggerToActivate) triggerToActivate->SetEnabled(true);
}

}  // namespace kestrel
