/*
 * Switches on the target's listed objects each time it is enabled, and registers its detonation
 * method by name so it can also be called that way.
 */
#include "mission/ObjToExplodeScript.h"

#include "core/ListEntry.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ObjToExplodeScript::describe(TypeBuilder<ObjToExplodeScript>& t) {
  t.Base<Behaviour>();
  t.Field("objToExplode", &ObjToExplodeScript::objToExplode);
  t.Field("objToEnableOnStart", &ObjToExplodeScript::objToEnableOnStart);
  t.Method("ExplodeObjMesh", &ObjToExplodeScript::ExplodeObjMesh);
}

void ObjToExplodeScript::OnEnable() { SetAllActive(objToEnableOnStart, true); }

void ObjToExplodeScript::ExplodeObjMesh() {}

}  // namespace kestrel
