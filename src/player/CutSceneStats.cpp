/*
 * Registers the timing values by name; what each list index means is decided by the camera flight
 * that reads them.
 */
#include "player/CutSceneStats.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void CutSceneStats::describe(TypeBuilder<CutSceneStats>& t) {
  t.Base<Behaviour>();
  t.Field("weaponEquipDelay", &CutSceneStats::weaponEquipDelay);
  t.Field("viewSwitchingDelay", &CutSceneStats::viewSwitchingDelay);
  t.Field("transitionSpeed", &CutSceneStats::transitionSpeed);
  t.Field("rotSpeed", &CutSceneStats::rotSpeed);
}

}  // namespace kestrel
