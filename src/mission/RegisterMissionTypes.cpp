/*
 * Enters the mission's behaviours in the type registry, each under a string equal to its class
 * name. Code that looks a type up by name, as CallSceneInstance does, depends on these strings, so
 * renaming a class must not change its string unless the users of the name change too. A new
 * mission type needs both its include and a line here.
 */
#include "mission/RegisterMissionTypes.h"

#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/CarExplotionHandler.h"
#include "mission/CartonExplosion.h"
#include "mission/Completed.h"
#include "mission/DestroyBlastEnemies.h"
#include "mission/DialogueObjective.h"
#include "mission/DisableObjOnTriggerScript.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/EnemySpawner.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/Env_1Level10EndDetectorScript.h"
#include "mission/explosionForce.h"
#include "mission/GameDataSpanerScript.h"
#include "mission/GameManagerScript.h"
#include "mission/GameSpwanerScript.h"
#include "mission/KillGuiHandler.h"
#include "mission/LevelData.h"
#include "mission/LevelDetactor.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/MissionCompleteHandlerScript.h"
#include "mission/MissionFailedHandlerScript.h"
#include "mission/ObjectEnableOnTriggerScript.h"
#include "mission/ObjToExplodeScript.h"
#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/TriggerPopUpOnTriggerScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterMissionTypes() {
  TypeRegistry::Register<Completed>("Completed");
  TypeRegistry::Register<DestroyBlastEnemies>("DestroyBlastEnemies");
  TypeRegistry::Register<DialogueObjective>("DialogueObjective");
  TypeRegistry::Register<DisableObjOnTriggerScript>("DisableObjOnTriggerScript");
  TypeRegistry::Register<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
  TypeRegistry::Register<EnemySpawner>("EnemySpawner");
  // Optional on an enemy: the hit and death hooks check for it before using its health bar or
  // dropping its gun.
  TypeRegistry::Register<EnemyWrapperScript>("EnemyWrapperScript");
  TypeRegistry::Register<Env_1Level10EndDetectorScript>("Env_1Level10EndDetectorScript");
  TypeRegistry::Register<GameDataSpanerScript>("GameDataSpanerScript");
  // The mission hooks count kills and headshots on this type, and the result screens read the
  // totals back from it.
  TypeRegistry::Register<GameManagerScript>("GameManagerScript");
  TypeRegistry::Register<GameSpwanerScript>("GameSpwanerScript");
  TypeRegistry::Register<KillGuiHandler>("KillGuiHandler");
  TypeRegistry::Register<LevelDetactor>("LevelDetactor");
  TypeRegistry::Register<LevelHandlerScript>("LevelHandlerScript");
  TypeRegistry::Register<LevelData>("LevelData");
  // Its level list also tells the win screen when to hide the next button.
  TypeRegistry::Register<LevelPlacemenetManager>("LevelPlacemenetManager");
  // This screen's delayed pointer is invoked by the string "EnableHandtutorial", which must match
  // the method name its describe registers.
  TypeRegistry::Register<MissionCompleteHandlerScript>("MissionCompleteHandlerScript");
  TypeRegistry::Register<MissionFailedHandlerScript>("MissionFailedHandlerScript");
  TypeRegistry::Register<ObjectEnableOnTriggerScript>("ObjectEnableOnTriggerScript");
  // The result screens copy their time from this type's text; without an instance their time
  // labels stay unchanged.
  TypeRegistry::Register<TimeCalculatorScript>("TimeCalculatorScript");
  TypeRegistry::Register<TimeManagerScript>("TimeManagerScript");
  TypeRegistry::Register<TriggerPopUpOnTriggerScript>("TriggerPopUpOnTriggerScript");
  TypeRegistry::Register<BarrelExplotionHandlerScript>("BarrelExplotionHandlerScript");
  TypeRegistry::Register<CarExplotionHandler>("CarExplotionHandler");
  TypeRegistry::Register<CartonExplosion>("CartonExplosion");
  // Its presence in a scene decides whether a remote bomb ends the level.
  TypeRegistry::Register<ObjToExplodeScript>("ObjToExplodeScript");
  TypeRegistry::Register<explosionForce>("explosionForce");
}

}  // namespace kestrel
