/*
 * Writes the other object's name to the info log when a contact begins, and nothing when the
 * collision carries no object.
 */
#include "extras/ShootingBillBoardScript.h"

#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ShootingBillBoardScript::describe(TypeBuilder<ShootingBillBoardScript>& t) {
  t.Base<Behaviour>();
}

void ShootingBillBoardScript::OnCollisionEnter(Collision& collision) {
  if (GameObject* other = collision.gameObject()) Log::Info(other->name);
}

}  // namespace kestrel
