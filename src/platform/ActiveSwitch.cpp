/*
 * Forwards a bool to the owning object's active state, registered by name so that data can call
 * it.
 */
#include "platform/ActiveSwitch.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ActiveSwitch::describe(TypeBuilder<ActiveSwitch>& t) {
  t.Base<Component>();
  t.Method("SetActive", &ActiveSwitch::SetActive);
}

void ActiveSwitch::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace kestrel
