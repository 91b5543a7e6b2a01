/*
 * Turns weapon objects on and off so that the one at the current index shows and the rest do not.
 * Awake takes the starting index from the stored preference, SwitchWeapon replaces it, and Update
 * watches the public hide flag; all three go through Apply, which rewrites the active state of the
 * whole list.
 */
#include "platform/kits/WeaponInventory.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponStats.h"

namespace kestrel {

void WeaponInventory::describe(TypeBuilder<WeaponInventory>& t) {
  t.Base<Behaviour>();
  t.Field("weapons", &WeaponInventory::weapons);
  t.Field("selectionKey", &WeaponInventory::selectionKey);
  t.Field("hideweapons", &WeaponInventory::hideweapons);
  t.Method("SwitchWeapon", &WeaponInventory::SwitchWeapon);
}

void WeaponInventory::Awake() {
  int wanted = selectionKey.empty() ? 0 : PlayerPrefs::GetInt(selectionKey);
  if (!Has(wanted)) {
    Log::Error("WeaponInventory: no weapon at inventory index " + std::to_string(wanted) +
               "; keeping the first");
    wanted = FirstWeapon();
  }
  // With an empty inventory FirstWeapon gives -1, so the index ends as -1 and current() returns
  // null.
  current_ = Has(wanted) ? wanted : -1;
  Apply();
}

void WeaponInventory::Update() {
  // The flag is a plain field that can be set without a call, so it is compared with the value
  // last applied and the objects are touched only when it differs.
  if (hideweapons != appliedHidden_) Apply();
}

void WeaponInventory::SwitchWeapon(int index) {
  if (!Has(index)) {
    Log::Error("WeaponInventory: no weapon at inventory index " + std::to_string(index));
    return;
  }
  current_ = index;
  Apply();
}

WeaponStats* WeaponInventory::current() const {
  return Has(current_) ? weapons[std::size_t(current_)]->GetComponent<WeaponStats>() : nullptr;
}

// Inventory indexes have gaps: the first weapon is the lowest index that holds one.
int WeaponInventory::FirstWeapon() const {
  for (std::size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i]) return int(i);
  return -1;
}

bool WeaponInventory::Has(int index) const {
  return index >= 0 && std::size_t(index) < weapons.size() && weapons[std::size_t(index)];
}

void WeaponInventory::Apply() {
  appliedHidden_ = hideweapons;
  for (std::size_t i = 0; i < weapons.size(); ++i)
    if (GameObject* w = weapons[i]) w->SetActive(int(i) == current_ && !hideweapons);
}

}  // namespace kestrel
