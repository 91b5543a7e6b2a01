#include "extras/RegisterExtrasTypes.h"

#include "extras/DancePlayerHandler.h"
#include "extras/PLayerEndDanceHandlerScript.h"
#include "extras/PlayerDanceManagerScript.h"
#include "extras/VictorySoloTagHandlerScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterExtrasTypes() {
  TypeRegistry::Register<DancePlayerHandler>("DancePlayerHandler");
  TypeRegistry::Register<PLayerEndDanceHandlerScript>("PLayerEndDanceHandlerScript");
  TypeRegistry::Register<PlayerDanceManagerScript>("PlayerDanceManagerScript");
  TypeRegistry::Register<VictorySoloTagHandlerScript>("VictorySoloTagHandlerScript");
}

}  // namespace kestrel
