#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class WeaponInventory;

// The weapon an enemy leaves where it died: each appearance shows one of its candidates, drawn
// at random, and the player who walks into it holds that weapon for the rest of the mission (it
// is neither owned nor equipped for the next one).
class InGameWeaponPickupScript : public Behaviour {
 public:
  static void describe(TypeBuilder<InGameWeaponPickupScript>& t);

  int weaponID = 0;                          // the candidate of this appearance
  std::vector<int> equipedWeaponID;          // candidates: entries of weaponOrgGameID
  std::vector<int> weaponOrgGameID;          // inventory indexes
  std::vector<Ref<GameObject>> weaponModels; // one display model per candidate
  Ref<GameObject> pickupRoot;                // the pickup as a whole; this object when empty

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // The inventory index of the candidate on show; none when the lists do not hold it.
  const int* ShownWeapon() const;

 private:
  void DrawWeapon();

  Ref<WeaponInventory> wSelector;
};

}  // namespace kestrel
