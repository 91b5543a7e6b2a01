/*
 * Fills the type registry with the eleven team-match classes, pairing each one with a text name
 * through a single function that makes no other calls.
 */
#include "teammatch/RegisterTeammatchTypes.h"

#include "platform/TypeRegistry.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/PlayerStatsSetterScript.h"
#include "teammatch/SquadMemberSetter.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDMPlayersHandlerScript.h"
#include "teammatch/TDMTimeHandlerScript.h"
#include "teammatch/TDMVictoryDefeatScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace kestrel {

// Every class is registered under its exact C++ name, odd spellings such as "Hnadler" and "Scipt"
// included. The text is a separate literal that the compiler does not check against the class, so
// renaming a class leaves its registered name as it was, and a new class needs both its include
// and its own line here.
void RegisterTeammatchTypes() {
  TypeRegistry::Register<DTMManagerScript>("DTMManagerScript");
  TypeRegistry::Register<PlayerCompanionHandlerScript>("PlayerCompanionHandlerScript");
  TypeRegistry::Register<PlayerStatsSetterScript>("PlayerStatsSetterScript");
  TypeRegistry::Register<SquadMemberSetter>("SquadMemberSetter");
  TypeRegistry::Register<TDMGamePlayHnadlerScript>("TDMGamePlayHnadlerScript");
  TypeRegistry::Register<TDMKillCalcScipt>("TDMKillCalcScipt");
  TypeRegistry::Register<TDMPlayerSpawnHandler>("TDMPlayerSpawnHandler");
  TypeRegistry::Register<TDMPlayersHandlerScript>("TDMPlayersHandlerScript");
  TypeRegistry::Register<TDMTimeHandlerScript>("TDMTimeHandlerScript");
  TypeRegistry::Register<TDMVictoryDefeatScript>("TDMVictoryDefeatScript");
  TypeRegistry::Register<TDM_EnemyController>("TDM_EnemyController");
}

}  // namespace kestrel
