#include "menu/RegisterMenuTypes.h"

#include "menu/CountrySelectionScreenHandler.h"
#include "menu/EnvSelectionScript.h"
#include "menu/LanguageTranslatorScript.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MMHandler.h"
#include "menu/ModeSelectionByTovi.h"
#include "menu/ModeSelectionHandlerScript.h"
#include "menu/ProfileScreenHandler.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterMenuTypes() {
  TypeRegistry::Register<CountrySelectionScreenHandler>("CountrySelectionScreenHandler");
  TypeRegistry::Register<EnvSelectionScript>("EnvSelectionScript");
  TypeRegistry::Register<LanguageTranslatorScript>("LanguageTranslatorScript");
  TypeRegistry::Register<LevelSelectionHandler>("LevelSelectionHandler");
  TypeRegistry::Register<MMHandler>("MMHandler");
  TypeRegistry::Register<ModeSelectionByTovi>("ModeSelectionByTovi");
  TypeRegistry::Register<ModeSelectionHandlerScript>("ModeSelectionHandlerScript");
  TypeRegistry::Register<ProfileScreenHandler>("ProfileScreenHandler");
}

}  // namespace kestrel
