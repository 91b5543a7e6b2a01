/*
 * Enters the menu's behaviour classes in the type registry, each under a string equal to its class
 * name. Nothing is registered until RegisterMenuTypes is called, so the call has to come before
 * anything looks these types up by name. A new menu behaviour needs both its header and its own
 * line here.
 */
#include "menu/RegisterMenuTypes.h"

#include "menu/CountrySelectionScreenHandler.h"
#include "menu/EnvSelectionScript.h"
#include "menu/LanguageTranslatorScript.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MMActionManagerScript.h"
#include "menu/MMCutSceneSFX.h"
#include "menu/MMEnemyHandlerScript.h"
#include "menu/MMHandler.h"
#include "menu/MMPlayerActionTriggererScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "menu/MMTutorial.h"
#include "menu/MMTutorialHandlerScript.h"
#include "menu/MMWeaponSelectionTutorialHandler.h"
#include "menu/MMWeaponsSoundHandler.h"
#include "menu/ModeSelectionByTovi.h"
#include "menu/ModeSelectionHandlerScript.h"
#include "menu/PlayerMOvementInMMScript.h"
#include "menu/ProfileScreenHandler.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// The explicit calls make registration independent of the order in which static objects are
// initialised, and they refer to the classes directly, so a linker cannot leave them out of a
// static library as unused.
void RegisterMenuTypes() {
  // The template argument picks the class and the string gives its lookup name. The compiler does
  // not compare the two, so a copied line needs both changed, and renaming a class leaves its
  // string as it was.
  TypeRegistry::Register<CountrySelectionScreenHandler>("CountrySelectionScreenHandler");
  TypeRegistry::Register<EnvSelectionScript>("EnvSelectionScript");
  TypeRegistry::Register<LanguageTranslatorScript>("LanguageTranslatorScript");
  TypeRegistry::Register<LevelSelectionHandler>("LevelSelectionHandler");
  TypeRegistry::Register<MMActionManagerScript>("MMActionManagerScript");
  TypeRegistry::Register<MMCutSceneSFX>("MMCutSceneSFX");
  TypeRegistry::Register<MMEnemyHandlerScript>("MMEnemyHandlerScript");
  TypeRegistry::Register<MMHandler>("MMHandler");
  TypeRegistry::Register<MMPlayerActionTriggererScript>("MMPlayerActionTriggererScript");
  TypeRegistry::Register<MMPlayerWeaponHandler>("MMPlayerWeaponHandler");
  TypeRegistry::Register<MMTutorial>("MMTutorial");
  TypeRegistry::Register<MMTutorialHandlerScript>("MMTutorialHandlerScript");
  TypeRegistry::Register<MMWeaponSelectionTutorialHandler>("MMWeaponSelectionTutorialHandler");
  TypeRegistry::Register<MMWeaponsSoundHandler>("MMWeaponsSoundHandler");
  TypeRegistry::Register<ModeSelectionByTovi>("ModeSelectionByTovi");
  TypeRegistry::Register<ModeSelectionHandlerScript>("ModeSelectionHandlerScript");
  TypeRegistry::Register<PlayerMOvementInMMScript>("PlayerMOvementInMMScript");
  TypeRegistry::Register<ProfileScreenHandler>("ProfileScreenHandler");
}

}  // namespace kestrel
