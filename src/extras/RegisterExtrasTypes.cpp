/*
 * Makes this folder's behaviours known to the type registry, each under a string equal to its
 * class name. Register takes the class as a template argument, which is why every behaviour's
 * header is included here. Nothing is registered until RegisterExtrasTypes is called, and a new
 * behaviour needs both its include and its own line in that function.
 */
#include "extras/RegisterExtrasTypes.h"

#include "extras/bloodhide.h"
#include "extras/DancePlayerHandler.h"
#include "extras/DisableObjOnDisableScript.h"
#include "extras/DogDestroytime.h"
#include "extras/DontDestroyObjectScript.h"
#include "extras/DrawGizmos.h"
#include "extras/LightBehaviorAuto.h"
#include "extras/Lightflicker.h"
#include "extras/LookAtPlayer.h"
#include "extras/PlayerDanceManagerScript.h"
#include "extras/PLayerEndDanceHandlerScript.h"
#include "extras/RotateCamera.h"
#include "extras/Rotation.h"
#include "extras/RotationZ.h"
#include "extras/ShootingBillBoardScript.h"
#include "extras/SkyboxMoving.h"
#include "extras/TestHandler.h"
#include "extras/TrafficVehicleRotatorScript.h"
#include "extras/VictorySoloTagHandlerScript.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

// The strings are independent of the C++ names: renaming a class leaves its registered name as it
// was until the string is changed too. Spelling and case count, as in the all-lowercase
// "bloodhide".
void RegisterExtrasTypes() {
  TypeRegistry::Register<bloodhide>("bloodhide");
  TypeRegistry::Register<DancePlayerHandler>("DancePlayerHandler");
  TypeRegistry::Register<DisableObjOnDisableScript>("DisableObjOnDisableScript");
  TypeRegistry::Register<DogDestroytime>("DogDestroytime");
  TypeRegistry::Register<DontDestroyObjectScript>("DontDestroyObjectScript");
  TypeRegistry::Register<DrawGizmos>("DrawGizmos");
  TypeRegistry::Register<LightBehaviorAuto>("LightBehaviorAuto");
  TypeRegistry::Register<Lightflicker>("Lightflicker");
  TypeRegistry::Register<LookAtPlayer>("LookAtPlayer");
  TypeRegistry::Register<PlayerDanceManagerScript>("PlayerDanceManagerScript");
  // The capital L belongs to both the class name and the string, unlike in
  // PlayerDanceManagerScript.
  TypeRegistry::Register<PLayerEndDanceHandlerScript>("PLayerEndDanceHandlerScript");
  TypeRegistry::Register<RotateCamera>("RotateCamera");
  TypeRegistry::Register<Rotation>("Rotation");
  TypeRegistry::Register<RotationZ>("RotationZ");
  TypeRegistry::Register<ShootingBillBoardScript>("ShootingBillBoardScript");
  TypeRegistry::Register<SkyboxMoving>("SkyboxMoving");
  TypeRegistry::Register<TestHandler>("TestHandler");
  TypeRegistry::Register<TrafficVehicleRotatorScript>("TrafficVehicleRotatorScript");
  TypeRegistry::Register<VictorySoloTagHandlerScript>("VictorySoloTagHandlerScript");
}

}  // namespace kestrel
