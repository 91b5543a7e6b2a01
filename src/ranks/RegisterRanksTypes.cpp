/*
 * Enters two ranking types in the type registry, each under a string equal to its class name.
 */
#include "ranks/RegisterRanksTypes.h"

#include "platform/TypeRegistry.h"
#include "ranks/GameRankingHandlerScript.h"
#include "ranks/RankSystemHandler.h"

namespace kestrel {

void RegisterRanksTypes() {
  TypeRegistry::Register<GameRankingHandlerScript>("GameRankingHandlerScript");
  TypeRegistry::Register<RankSystemHandler>("RankSystemHandler");
}

}  // namespace kestrel
