#pragma once
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class WeaponInventory;

// A weapon lying in a level: the player who walks into it holds it at once, owns it for good and
// carries it into the next mission. Each gift names its weapon by tag; the inventory index is the
// store's for that tag.
class WeaponGift : public Behaviour {
 public:
  static void describe(TypeBuilder<WeaponGift>& t);

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  std::string_view weaponTag() const { return tag_; }
  int inventoryIndex() const;

 protected:
  explicit WeaponGift(std::string_view tag) : tag_(tag) {}
  // Hands the weapon to the player and makes it owned and equipped; the gift is gone.
  void Unlock();

 private:
  std::string_view tag_;
  Ref<WeaponInventory> inventory_;
};

}  // namespace kestrel
