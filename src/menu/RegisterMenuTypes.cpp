#include "menu/RegisterMenuTypes.h"

#include "menu/EnvSelectionScript.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MMHandler.h"
#include "menu/ModeSelectionByTovi.h"
#include "menu/ModeSelectionHandlerScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterMenuTypes() {
  TypeRegistry::Register<EnvSelectionScript>("EnvSelectionScript");
  TypeRegistry::Register<LevelSelectionHandler>("LevelSelectionHandler");
  TypeRegistry::Register<MMHandler>("MMHandler");
  TypeRegistry::Register<ModeSelectionByTovi>("ModeSelectionByTovi");
  TypeRegistry::Register<ModeSelectionHandlerScript>("ModeSelectionHandlerScript");
}

}  // namespace kestrel
