/*
 * Enters the component classes of the kits in the TypeRegistry, each under a string that spells
 * its class name. Plain helpers such as HitTarget, and CombatTextOverlay, which is an engine
 * module, are not components and have no entry.
 */
#include "platform/kits/RegisterKitTypes.h"

#include "platform/kits/AiBrain.h"
#include "platform/kits/AiBullet.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiHitZone.h"
#include "platform/kits/BodyTurnController.h"
#include "platform/kits/CreatureDamage.h"
#include "platform/kits/GrenadeThrower.h"
#include "platform/kits/LookController.h"
#include "platform/kits/MeshShatterer.h"
#include "platform/kits/RemoteBombWeapon.h"
#include "platform/kits/SquadCaptain.h"
#include "platform/kits/SquadFollower.h"
#include "platform/kits/ThrownExplosive.h"
#include "platform/kits/WeaponFirer.h"
#include "platform/kits/WeaponInventory.h"
#include "platform/kits/WeaponStats.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// A new kit component needs its own line here and its include above, since nothing collects the
// classes by itself. Class and string are written separately: renaming a class leaves the
// registered name as it was until the string is changed too.
void RegisterKitTypes() {
  TypeRegistry::Register<AiBrain>("AiBrain");
  TypeRegistry::Register<AiBullet>("AiBullet");
  TypeRegistry::Register<AiHealth>("AiHealth");
  TypeRegistry::Register<AiHitZone>("AiHitZone");
  TypeRegistry::Register<BodyTurnController>("BodyTurnController");
  TypeRegistry::Register<CreatureDamage>("CreatureDamage");
  TypeRegistry::Register<GrenadeThrower>("GrenadeThrower");
  TypeRegistry::Register<LookController>("LookController");
  TypeRegistry::Register<MeshShatterer>("MeshShatterer");
  TypeRegistry::Register<RemoteBombWeapon>("RemoteBombWeapon");
  TypeRegistry::Register<SquadCaptain>("SquadCaptain");
  TypeRegistry::Register<SquadFollower>("SquadFollower");
  TypeRegistry::Register<ThrownExplosive>("ThrownExplosive");
  TypeRegistry::Register<WeaponFirer>("WeaponFirer");
  TypeRegistry::Register<WeaponInventory>("WeaponInventory");
  TypeRegistry::Register<WeaponStats>("WeaponStats");
}

}  // namespace kestrel
