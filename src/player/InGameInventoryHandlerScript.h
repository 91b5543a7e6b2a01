#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class WeaponInventory;

// The in-game weapon list: switches to an owned weapon and makes it the one the player carries
// into the next mission. Lists are indexed by entry.
class InGameInventoryHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<InGameInventoryHandlerScript>& t);

  std::vector<std::string> weaponTags;
  std::vector<int> weaponOrgGameID;
  std::vector<Ref<GameObject>> weaponsLock;

  void Awake() override;
  void OnEnable() override;

  void OnWeaponClick(int weaponID);
  void SetWeaponStat();

 private:
  Ref<WeaponInventory> wSelector;
};

}  // namespace kestrel
