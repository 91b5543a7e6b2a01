#include "mission/LevelData.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void LevelData::describe(TypeBuilder<LevelData>& t) {
  t.Base<Behaviour>();
  t.Field("enemyTotal", &LevelData::enemyTotal);
  t.Field("isKillBase", &LevelData::isKillBase);
  t.Field("objective", &LevelData::objective);
  t.Field("subtitle", &LevelData::subtitle);
}

}  // namespace kestrel
