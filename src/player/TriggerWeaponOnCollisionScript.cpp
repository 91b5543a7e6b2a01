/*
 * Hands over the remote bomb when a "Player" collider first enters the trigger. Awake settles
 * which wrapper to use, and OnTriggerEnter equips through it and then switches the level's
 * objects.
 */
#include "player/TriggerWeaponOnCollisionScript.h"

#include "core/ListEntry.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "player/PlayerControllerWrapperScript.h"

namespace kestrel {

void TriggerWeaponOnCollisionScript::describe(TypeBuilder<TriggerWeaponOnCollisionScript>& t) {
  t.Base<Behaviour>();
  t.Field("PCW", &TriggerWeaponOnCollisionScript::PCW);
  t.Field("effect", &TriggerWeaponOnCollisionScript::effect);
  t.Field("objToEnable", &TriggerWeaponOnCollisionScript::objToEnable);
  t.Field("objToDisable", &TriggerWeaponOnCollisionScript::objToDisable);
}

void TriggerWeaponOnCollisionScript::Awake() {
  // A wrapper that is already set is kept.
  if (!PCW) PCW = FindObjectOfType<PlayerControllerWrapperScript>();
}

void TriggerWeaponOnCollisionScript::OnTriggerEnter(Collider& other) {
  if (isOnce || !other.gameObject().CompareTag("Player")) return;
  // Without a wrapper only the equip is skipped; the flag and the object switches still follow.
  if (PlayerControllerWrapperScript* wrapper = PCW) wrapper->EquipWeapon(PlayerControllerWrapperScript::kRemoteBombIndex);
  isOnce = true;
  SetActive(effect, false);
  SetAllActive(objToEnable, true);
  SetAllActive(objToDisable, false);
}

}  // namespace kestrel
