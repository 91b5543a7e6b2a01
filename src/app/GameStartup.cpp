/*
 * Gets a process ready for its first engine. Each function does its work in the initialiser of a
 * function-local static, which C++ runs a single time even when several threads make the first
 * call together. Starting up hands two hook installers to the engine as creation steps, then
 * registers the types and gives back what the registry found wrong.
 */
#include "app/GameStartup.h"

#include "adverts/RegisterAdvertsTypes.h"
#include "core/RegisterCoreTypes.h"
#include "extras/RegisterExtrasTypes.h"
#include "interface/RegisterInterfaceTypes.h"
#include "menu/RegisterMenuTypes.h"
#include "mission/MissionHooks.h"
#include "mission/RegisterMissionTypes.h"
#include "platform/Engine.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/kits/RegisterKitTypes.h"
#include "platform/TypeRegistry.h"
#include "player/RegisterPlayerTypes.h"
#include "ranks/RegisterRanksTypes.h"
#include "teammatch/RegisterTeammatchTypes.h"
#include "teammatch/TeamMatchHooks.h"

namespace kestrel {

const std::vector<std::string>& RegisterGameTypes() {
  static const bool registered = [] {
    RegisterPlatformTypes();
    RegisterKitTypes();
    RegisterCoreTypes();
    RegisterAdvertsTypes();
    RegisterPlayerTypes();
    RegisterMenuTypes();
    RegisterInterfaceTypes();
    RegisterMissionTypes();
    RegisterExtrasTypes();
    RegisterTeammatchTypes();
    RegisterRanksTypes();
    return true;
  }();
  (void)registered;
  return TypeRegistry::Faults();
}

const std::vector<std::string>& StartUpGame() {
  static const bool started = [] {
    Engine::AddCreationStep(&MissionHooks::Install);
    Engine::AddCreationStep(&TeamMatchHooks::Install);
    return true;
  }();
  (void)started;
  // Called outside the static, so a repeated start still answers with the registry's own fault
  // list.
  return RegisterGameTypes();
}

}  // namespace kestrel
