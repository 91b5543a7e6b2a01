/*
 * Gives mission code its view of the menu's choice and its ways to reach scene objects by tag or
 * by type name. An absent holder, container or instance is an accepted case.
 */
#include "mission/MissionScene.h"

#include "core/MMStatsHolder.h"
#include "core/ListEntry.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

MissionSelection MissionSelection::Current() {
  MissionSelection selection;
  if (MMStatsHolder* holder = MMStatsHolder::Instance.get()) {
    selection.mode = holder->selectedMode;
    selection.envID = holder->selectedEnvID;
    selection.levelID = holder->selectedLevelID;
  }
  return selection;
}

void WakeEnemyContainer() {
  GameObject* container = FindWithTag("EnemyContainer");
  // Only the first child is woken; the emptiness test must come first, as front() needs an
  // element.
  if (container && !container->children().empty()) container->children().front()->SetActive(true);
}

void CallSceneInstance(const std::string& typeName, const std::string& method, const Arg& arg) {
  Component* instance = Engine::Current().FindObjectOfTypeName(typeName);
  if (!instance) {
    Log::Info("No " + typeName + " in the scene; " + method + " is skipped");
    return;
  }
  TypeRegistry::Call(*instance, method, arg);
}

}  // namespace kestrel
