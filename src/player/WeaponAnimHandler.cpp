/*
 * Switches its own object on and off through two named methods, and moves it to DisabledPos when
 * it is disabled.
 */
#include "player/WeaponAnimHandler.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void WeaponAnimHandler::describe(TypeBuilder<WeaponAnimHandler>& t) {
  t.Base<Behaviour>();
  t.Field("DisabledPos", &WeaponAnimHandler::DisabledPos);
  t.Method("DisabledWeapon", &WeaponAnimHandler::DisabledWeapon);
  t.Method("EnabledWeapon", &WeaponAnimHandler::EnabledWeapon);
}

void WeaponAnimHandler::OnDisable() {
  // With no DisabledPos set, the object stays where it was when it was hidden.
  if (Transform* spot = DisabledPos) transform().SetPosition(spot->position());
}

void WeaponAnimHandler::DisabledWeapon() { gameObject().SetActive(false); }
void WeaponAnimHandler::EnabledWeapon() { gameObject().SetActive(true); }

}  // namespace kestrel
