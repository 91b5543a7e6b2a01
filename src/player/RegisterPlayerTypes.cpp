#include "player/RegisterPlayerTypes.h"

#include "player/CameraSmoothTransitionScript.h"
#include "player/CrossHairHandler.h"
#include "player/CutSceneStats.h"
#include "player/Headbobber.h"
#include "player/InGAmeWeaponSelectionHandler.h"
#include "player/InGameINventoryHandler.h"
#include "player/InGameInventoryHandlerScript.h"
#include "player/LadderVolume.h"
#include "player/PlayerControllerWrapperScript.h"
#include "player/WeaponAnimHandler.h"
#include "player/WeaponSelectionHandler.h"
#include "player/playercontroller.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterPlayerTypes() {
  TypeRegistry::Register<CameraSmoothTransitionScript>("CameraSmoothTransitionScript");
  TypeRegistry::Register<CrossHairHandler>("CrossHairHandler");
  TypeRegistry::Register<CutSceneStats>("CutSceneStats");
  TypeRegistry::Register<Headbobber>("Headbobber");
  TypeRegistry::Register<InGAmeWeaponSelectionHandler>("InGAmeWeaponSelectionHandler");
  TypeRegistry::Register<InGameINventoryHandler>("InGameINventoryHandler");
  TypeRegistry::Register<InGameInventoryHandlerScript>("InGameInventoryHandlerScript");
  TypeRegistry::Register<LadderVolume>("LadderVolume");
  TypeRegistry::Register<PlayerControllerWrapperScript>("PlayerControllerWrapperScript");
  TypeRegistry::Register<WeaponAnimHandler>("WeaponAnimHandler");
  TypeRegistry::Register<WeaponSelectionHandler>("WeaponSelectionHandler");
  TypeRegistry::Register<playercontroller>("playercontroller");
}

}  // namespace kestrel
