#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class WeaponInventory;
class playercontroller;

// Remembers the last ordinary weapon equipped, so that after the remote bomb the player gets
// it back.
class PlayerControllerWrapperScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerControllerWrapperScript>& t);

  // The inventory index of the remote-bomb weapon, which is never remembered.
  static constexpr int kRemoteBombIndex = 31;

  int weaponToEquipID = 4;  // replaced by the stored "EquipedWeaponID" when created

  void Awake() override;
  void EquipWeapon(int weaponID);
  void EquipWeaponLastWeapon();

 private:
  Ref<playercontroller> playerHandler;
  Ref<WeaponInventory> weaponHandler;
};

}  // namespace kestrel
