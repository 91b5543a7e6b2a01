/*
 * Enters the interface behaviours into the TypeRegistry, each under a string equal to its class
 * name. The strings are separate from the C++ identifiers, so renaming a class leaves its
 * registered name unchanged until the string is edited as well.
 */
#include "interface/RegisterInterfaceTypes.h"

#include "interface/AutoDisabler.h"
#include "interface/PlayerDyingHandlerScript.h"
#include "interface/ToEnableOrDisableInteractionScript.h"
#include "interface/TriggeringFireTutorial.h"
#include "interface/TutorialHandlerScript.h"
#include "interface/UIManagerScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterInterfaceTypes() {
  TypeRegistry::Register<AutoDisabler>("AutoDisabler");
  TypeRegistry::Register<PlayerDyingHandlerScript>("PlayerDyingHandlerScript");
  TypeRegistry::Register<ToEnableOrDisableInteractionScript>("ToEnableOrDisableInteractionScript");
  TypeRegistry::Register<TriggeringFireTutorial>("TriggeringFireTutorial");
  TypeRegistry::Register<TutorialHandlerScript>("TutorialHandlerScript");
  TypeRegistry::Register<UIManagerScript>("UIManagerScript");
}

}  // namespace kestrel
