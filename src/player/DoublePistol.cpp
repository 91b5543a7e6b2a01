/*
 * Registers the gift on top of WeaponGift, with its unlock method.
 */
#include "player/DoublePistol.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void DoublePistol::describe(TypeBuilder<DoublePistol>& t) {
  t.Base<WeaponGift>();
  t.Method("UnlockWeapon", &DoublePistol::UnlockWeapon);
}

}  // namespace kestrel
