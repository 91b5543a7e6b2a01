/*
 * Registers a weapon's numbers by name and derives its sustained damage from them.
 */
#include "platform/kits/WeaponStats.h"

#include <algorithm>

#include "platform/TypeRegistry.h"

namespace kestrel {

void WeaponStats::describe(TypeBuilder<WeaponStats>& t) {
  t.Base<Component>();
  t.Field("damage", &WeaponStats::damage);
  t.Field("fireInterval", &WeaponStats::fireInterval);
  t.Field("range", &WeaponStats::range);
  t.Field("spread", &WeaponStats::spread);
  t.Field("magazine", &WeaponStats::magazine);
  t.Field("reloadTime", &WeaponStats::reloadTime);
  t.Field("automatic", &WeaponStats::automatic);
  t.Field("pellets", &WeaponStats::pellets);
  t.Field("splashRadius", &WeaponStats::splashRadius);
  t.Field("zoom", &WeaponStats::zoom);
  t.Field("fireClip", &WeaponStats::fireClip);
}

// With the defaults, 30 shots at 0.15 s plus a 1.5 s reload take 6 s and deal 20 * 1 * 30 = 600,
// so the result is 100. Magazine and pellets count as at least 1, and a cycle of 0 s gives 0
// instead of a division by zero.
float WeaponStats::DamagePerSecond() const {
  const int shots = std::max(magazine, 1);
  const float cycle = shots * std::max(fireInterval, 0.f) + std::max(reloadTime, 0.f);
  const float perMagazine = damage * float(std::max(pellets, 1)) * float(shots);
  return cycle > 0 ? perMagazine / cycle : 0;
}

}  // namespace kestrel
