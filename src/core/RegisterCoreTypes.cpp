/*
 * Enters five behaviour types in the type registry, each under its own class name, which is the
 * kind of name Singleton looks up by type for its log lines.
 */
#include "core/RegisterCoreTypes.h"

#include "core/ConsentScript.h"
#include "core/GameplayStatistic.h"
#include "core/MMStatsHolder.h"
#include "core/SoundHandlerScript.h"
#include "core/StartNextScene.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RegisterCoreTypes() {
  TypeRegistry::Register<ConsentScript>("ConsentScript");
  TypeRegistry::Register<GameplayStatistic>("GameplayStatistic");
  TypeRegistry::Register<MMStatsHolder>("MMStatsHolder");
  TypeRegistry::Register<SoundHandlerScript>("SoundHandlerScript");
  TypeRegistry::Register<StartNextScene>("StartNextScene");
}

}  // namespace kestrel
