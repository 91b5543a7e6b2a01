/*
 * Registers the player's component types with the type registry, each under a string spelled
 * exactly like its class, odd capitals included. It is one flat list of calls with no conditions
 * and no state of its own. A new component needs both its header above and a line in the function.
 * Helpers such as WeaponCheck and WeaponScreenHooks are not components and have no entry.
 */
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
#include "player/BoxGiftGun.h"
#include "player/DoublePistol.h"
#include "player/GrenadeGift.h"
#include "player/GrenadeHandlerScript.h"
#include "player/HealthKitHandlerScript.h"
#include "player/HeathBarControler.h"
#include "player/InGameWeaponPickupScript.h"
#include "player/MedkitGift.h"
#include "player/PlayerPickUpItemScript.h"
#include "player/ThumperGun.h"
#include "player/TriggerWeaponOnCollisionScript.h"
#include "player/WeaponGift.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// The list runs in two roughly alphabetical groups, the second starting at BoxGiftGun.
void RegisterPlayerTypes() {
  TypeRegistry::Register<CameraSmoothTransitionScript>("CameraSmoothTransitionScript");
  TypeRegistry::Register<CrossHairHandler>("CrossHairHandler");
  TypeRegistry::Register<CutSceneStats>("CutSceneStats");
  TypeRegistry::Register<Headbobber>("Headbobber");
  // This name and the two after it differ by little more than capitals and a suffix, but they are
  // three separate classes; check the letters when editing.
  TypeRegistry::Register<InGAmeWeaponSelectionHandler>("InGAmeWeaponSelectionHandler");
  TypeRegistry::Register<InGameINventoryHandler>("InGameINventoryHandler");
  TypeRegistry::Register<InGameInventoryHandlerScript>("InGameInventoryHandlerScript");
  TypeRegistry::Register<LadderVolume>("LadderVolume");
  TypeRegistry::Register<PlayerControllerWrapperScript>("PlayerControllerWrapperScript");
  TypeRegistry::Register<WeaponAnimHandler>("WeaponAnimHandler");
  TypeRegistry::Register<WeaponSelectionHandler>("WeaponSelectionHandler");
  TypeRegistry::Register<BoxGiftGun>("BoxGiftGun");
  TypeRegistry::Register<DoublePistol>("DoublePistol");
  TypeRegistry::Register<GrenadeGift>("GrenadeGift");
  TypeRegistry::Register<GrenadeHandlerScript>("GrenadeHandlerScript");
  TypeRegistry::Register<HealthKitHandlerScript>("HealthKitHandlerScript");
  TypeRegistry::Register<HeathBarControler>("HeathBarControler");
  TypeRegistry::Register<InGameWeaponPickupScript>("InGameWeaponPickupScript");
  TypeRegistry::Register<MedkitGift>("MedkitGift");
  TypeRegistry::Register<PlayerPickUpItemScript>("PlayerPickUpItemScript");
  // ThumperGun names WeaponGift as its base in describe, yet comes before it here, so the list
  // does not keep bases ahead of derived types.
  TypeRegistry::Register<ThumperGun>("ThumperGun");
  TypeRegistry::Register<TriggerWeaponOnCollisionScript>("TriggerWeaponOnCollisionScript");
  TypeRegistry::Register<WeaponGift>("WeaponGift");
  TypeRegistry::Register<playercontroller>("playercontroller");
}

}  // namespace kestrel
