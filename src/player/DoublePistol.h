#pragma once
#include "player/WeaponGift.h"

namespace kestrel {

// The gift of the double pistol.
class DoublePistol : public WeaponGift {
 public:
  static void describe(TypeBuilder<DoublePistol>& t);

  DoublePistol() : WeaponGift("DoublePistol") {}
  void UnlockWeapon() { Unlock(); }
};

}  // namespace kestrel
