/*
 * Lets the player pick an owned weapon from a list during a mission. Each opening runs
 * SetWeaponStat to clear the locks of owned entries, and a click checks the store again before
 * switching, saving the choice and closing the list.
 */
#include "player/InGameInventoryHandlerScript.h"

#include "core/ListEntry.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponInventory.h"

namespace kestrel {

void InGameInventoryHandlerScript::describe(TypeBuilder<InGameInventoryHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("weaponTags", &InGameInventoryHandlerScript::weaponTags);
  t.Field("weaponOrgGameID", &InGameInventoryHandlerScript::weaponOrgGameID);
  t.Field("weaponsLock", &InGameInventoryHandlerScript::weaponsLock);
  t.Method("OnWeaponClick", &InGameInventoryHandlerScript::OnWeaponClick);
  t.Method("SetWeaponStat", &InGameInventoryHandlerScript::SetWeaponStat);
}

void InGameInventoryHandlerScript::Awake() { wSelector = FindObjectOfType<WeaponInventory>(); }

void InGameInventoryHandlerScript::OnEnable() { SetWeaponStat(); }

// A locked entry does nothing that shows.
void InGameInventoryHandlerScript::OnWeaponClick(int weaponID) {
  const std::string* tag = EntryAt(weaponTags, weaponID, "weaponTags");
  if (!tag || PlayerPrefs::GetInt(*tag) == 0) return;
  const int* index = EntryAt(weaponOrgGameID, weaponID, "weaponOrgGameID");
  // An entry without an inventory index leaves the list open and the stored choice unchanged.
  if (!index) return;
  if (wSelector) wSelector->SwitchWeapon(*index);
  // PlayerControllerWrapperScript reads this key in its Awake as the weapon to go back to.
  PlayerPrefs::SetInt(PrefKeys::EquipedWeaponID, *index);
  gameObject().SetActive(false);
}

// Stops at the shorter list: with six tags and four locks, only the first four are checked. Locks
// are never put back.
void InGameInventoryHandlerScript::SetWeaponStat() {
  for (std::size_t i = 0; i < weaponTags.size() && i < weaponsLock.size(); ++i)
    if (PlayerPrefs::GetInt(weaponTags[i]) != 0) SetActive(weaponsLock[i], false);
}

}  // namespace kestrel
