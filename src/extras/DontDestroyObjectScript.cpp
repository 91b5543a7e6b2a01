/*
 * Hands itself to KeepFirstInstance on Awake, with the static `Instance` as the record shared by
 * all copies.
 */
#include "extras/DontDestroyObjectScript.h"

#include "core/KeepFirstInstance.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void DontDestroyObjectScript::describe(TypeBuilder<DontDestroyObjectScript>& t) {
  t.Base<Behaviour>();
}

void DontDestroyObjectScript::Awake() { KeepFirstInstance(Instance, *this); }

}  // namespace kestrel
