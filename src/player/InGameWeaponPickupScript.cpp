#include "player/InGameWeaponPickupScript.h"

#include "core/ListEntry.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponInventory.h"
#include "player/PlayerControllerWrapperScript.h"

namespace kestrel {

void InGameWeaponPickupScript::describe(TypeBuilder<InGameWeaponPickupScript>& t) {
  t.Base<Behaviour>();
  t.Field("weaponID", &InGameWeaponPickupScript::weaponID);
  t.Field("equipedWeaponID", &InGameWeaponPickupScript::equipedWeaponID);
  t.Field("weaponOrgGameID", &InGameWeaponPickupScript::weaponOrgGameID);
  t.Field("weaponModels", &InGameWeaponPickupScript::weaponModels);
  t.Field("pickupRoot", &InGameWeaponPickupScript::pickupRoot);
}

void InGameWeaponPickupScript::Awake() { wSelector = FindObjectOfType<WeaponInventory>(); }

void InGameWeaponPickupScript::OnEnable() {
  DrawWeapon();
  SetAllActive(weaponModels, false);
  SetEntryActive(weaponModels, weaponID, true, "weaponModels");
}

// The next appearance shows a new draw.
void InGameWeaponPickupScript::OnDisable() { DrawWeapon(); }

void InGameWeaponPickupScript::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The remote bomb in hand is its level's only way to the end, and its trigger arms it once: a
  // weapon taken now would put it out of reach for good, so the pickup stays for later.
  if (wSelector && wSelector->currentIndex() == PlayerControllerWrapperScript::kRemoteBombIndex) return;
  const int* index = ShownWeapon();
  if (WeaponInventory* inventory = wSelector; inventory && index) inventory->SwitchWeapon(*index);
  GameObject* root = pickupRoot ? pickupRoot.get() : &gameObject();
  root->SetActive(false);
}

const int* InGameWeaponPickupScript::ShownWeapon() const {
  const int* entry = EntryAt(equipedWeaponID, weaponID, "equipedWeaponID");
  return entry ? EntryAt(weaponOrgGameID, *entry, "weaponOrgGameID") : nullptr;
}

void InGameWeaponPickupScript::DrawWeapon() {
  if (!equipedWeaponID.empty()) weaponID = Random::Range(0, static_cast<int>(equipedWeaponID.size()));
}

}  // namespace kestrel
