#include "interface/RegisterInterfaceTypes.h"

#include "interface/AutoDisabler.h"
#include "interface/PlayerDyingHandlerScript.h"
#include "interface/ToEnableOrDisableInteractionScript.h"
#include "interface/UIManagerScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterInterfaceTypes() {
  TypeRegistry::Register<AutoDisabler>("AutoDisabler");
  TypeRegistry::Register<PlayerDyingHandlerScript>("PlayerDyingHandlerScript");
  TypeRegistry::Register<ToEnableOrDisableInteractionScript>("ToEnableOrDisableInteractionScript");
  TypeRegistry::Register<UIManagerScript>("UIManagerScript");
}

}  // namespace kestrel
