#include "player/CutSceneStats.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

KESTREL_REGISTER(CutSceneStats);

void CutSceneStats::describe(TypeBuilder<CutSceneStats>& t) {
  t.Base<Behaviour>();
  t.Field("weaponEquipDelay", &CutSceneStats::weaponEquipDelay);
  t.Field("viewSwitchingDelay", &CutSceneStats::viewSwitchingDelay);
  t.Field("transitionSpeed", &CutSceneStats::transitionSpeed);
  t.Field("rotSpeed", &CutSceneStats::rotSpeed);
}

}  // namespace kestrel
