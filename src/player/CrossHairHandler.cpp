/*
 * Registers the four assisted-targeting settings under their own names; no code in this class
 * reads them, so a change has no effect here.
 */
#include "player/CrossHairHandler.h"

#include "platform/TypeRegistry.h"

namespace kestrel {

void CrossHairHandler::describe(TypeBuilder<CrossHairHandler>& t) {
  t.Base<Behaviour>();
  t.Field("AssistedTargeting", &CrossHairHandler::AssistedTargeting);
  t.Field("AssistedTargetingSpeed", &CrossHairHandler::AssistedTargetingSpeed);
  t.Field("AssistedTargetingRadius", &CrossHairHandler::AssistedTargetingRadius);
  t.Field("AssistedTargetingTrackingRadius", &CrossHairHandler::AssistedTargetingTrackingRadius);
}

}  // namespace kestrel
