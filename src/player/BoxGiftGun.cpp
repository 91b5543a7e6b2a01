/*
 * Registers the gift on top of WeaponGift, with its unlock method.
 */
#include "player/BoxGiftGun.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void BoxGiftGun::describe(TypeBuilder<BoxGiftGun>& t) {
  t.Base<WeaponGift>();
  t.Method("UnlockCQ16", &BoxGiftGun::UnlockCQ16);
}

}  // namespace kestrel
