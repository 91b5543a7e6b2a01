/*
 * Switches the player's weapon and keeps a note of the last one that was not the remote bomb.
 * EquipWeapon updates the note, and EquipWeaponLastWeapon switches back to it.
 */
#include "player/PlayerControllerWrapperScript.h"

#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponInventory.h"
#include "player/playercontroller.h"

namespace kestrel {

void PlayerControllerWrapperScript::describe(TypeBuilder<PlayerControllerWrapperScript>& t) {
  t.Base<Behaviour>();
  t.Field("weaponToEquipID", &PlayerControllerWrapperScript::weaponToEquipID);
  t.Method("EquipWeapon", &PlayerControllerWrapperScript::EquipWeapon);
  t.Method("EquipWeaponLastWeapon", &PlayerControllerWrapperScript::EquipWeaponLastWeapon);
}

void PlayerControllerWrapperScript::Awake() {
  playerHandler = GetComponent<playercontroller>();
  weaponHandler = GetComponent<WeaponInventory>();
  // Gives EquipWeaponLastWeapon a weapon to return to before EquipWeapon has been called.
  weaponToEquipID = PlayerPrefs::GetInt(PrefKeys::EquipedWeaponID);
}

void PlayerControllerWrapperScript::EquipWeapon(int weaponID) {
  // Equipping 7 and then 31 leaves 7 remembered, so EquipWeaponLastWeapon switches to 7.
  if (weaponID != kRemoteBombIndex) {
    Log::Info("Equip Remoter");
    weaponToEquipID = weaponID;
  }
  if (weaponHandler) weaponHandler->SwitchWeapon(weaponID);
}

void PlayerControllerWrapperScript::EquipWeaponLastWeapon() {
  if (weaponHandler) weaponHandler->SwitchWeapon(weaponToEquipID);
}

}  // namespace kestrel
