#include "platform/kits/WeaponStats.h"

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
  t.Field("fireClip", &WeaponStats::fireClip);
}

}  // namespace kestrel
