/*
 * Describes ThumperGun as a WeaponGift that adds one named method, UnlockWeapon.
 */
#include "player/ThumperGun.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void ThumperGun::describe(TypeBuilder<ThumperGun>& t) {
  t.Base<WeaponGift>();
  t.Method("UnlockWeapon", &ThumperGun::UnlockWeapon);
}

}  // namespace kestrel
