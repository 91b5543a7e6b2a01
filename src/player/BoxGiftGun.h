#pragma once
#include "player/WeaponGift.h"

namespace kestrel {

// The gift of the CQ16 rifle.
class BoxGiftGun : public WeaponGift {
 public:
  static void describe(TypeBuilder<BoxGiftGun>& t);

  BoxGiftGun() : WeaponGift("CQ16") {}
  void UnlockCQ16() { Unlock(); }
};

}  // namespace kestrel
