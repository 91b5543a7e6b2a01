#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class WeaponStats;

// The player's weapons by inventory index: one object per weapon (carrying its WeaponStats),
// of which only the current one is active.
class WeaponInventory : public Behaviour {
 public:
  static void describe(TypeBuilder<WeaponInventory>& t);

  std::vector<Ref<GameObject>> weapons;  // by inventory index; gaps may be empty
  std::string selectionKey;              // preference key of the index selected when created
  bool hideweapons = false;              // while true no weapon is shown or fired

  void Awake() override;
  void Update() override;

  // Activates weapon `index` and deactivates the others; an index without a weapon is
  // logged and keeps the current one.
  void SwitchWeapon(int index);
  int currentIndex() const { return current_; }
  // The current weapon's numbers; null when there is none.
  WeaponStats* current() const;
  bool Has(int index) const;
  int FirstWeapon() const;

 private:
  void Apply();

  int current_ = -1;
  bool appliedHidden_ = false;
};

}  // namespace kestrel
