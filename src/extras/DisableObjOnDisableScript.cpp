/*
 * Switches the object's own active flag off from inside the disable callback, whatever caused that
 * callback.
 */
#include "extras/DisableObjOnDisableScript.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void DisableObjOnDisableScript::describe(TypeBuilder<DisableObjOnDisableScript>& t) {
  t.Base<Behaviour>();
}

void DisableObjOnDisableScript::OnDisable() { gameObject().SetActive(false); }

}  // namespace kestrel
