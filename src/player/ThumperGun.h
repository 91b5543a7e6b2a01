#pragma once
#include "player/WeaponGift.h"

namespace kestrel {

// The gift of the thumper.
class ThumperGun : public WeaponGift {
 public:
  static void describe(TypeBuilder<ThumperGun>& t);

  ThumperGun() : WeaponGift("thumper") {}
  void UnlockWeapon() { Unlock(); }
};

}  // namespace kestrel
