/*
 * Gives the player a weapon on contact. The gift's tag is looked up in the store's gift table to
 * get an inventory index, and Unlock uses that index to switch weapons and save the choice before
 * destroying the object.
 */
#include "player/WeaponGift.h"

#include <string>

#include "core/PrefKeys.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponInventory.h"
#include "player/StoreWeapons.h"

namespace kestrel {

void WeaponGift::describe(TypeBuilder<WeaponGift>& t) { t.Base<Behaviour>(); }

void WeaponGift::Awake() { inventory_ = FindObjectOfType<WeaponInventory>(); }

void WeaponGift::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Unlock();
}

int WeaponGift::inventoryIndex() const {
  // "thumper" is at store position 6, which gives index 11.
  for (const FixedStoreWeapon& gift : kGiftWeapons)
    if (gift.tag == tag_) return kStoreInventoryIndex[static_cast<std::size_t>(gift.position)];
  // Unlock does not test for -1, so a new gift's tag needs a row in kGiftWeapons.
  return -1;
}

void WeaponGift::Unlock() {
  const int index = inventoryIndex();
  if (WeaponInventory* inventory = inventory_) inventory->SwitchWeapon(index);
  PlayerPrefs::SetInt(std::string(tag_), 1);
  PlayerPrefs::SetInt(PrefKeys::EquipedWeaponID, index);
  Engine::Current().Destroy(&gameObject());
}

}  // namespace kestrel
