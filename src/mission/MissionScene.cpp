#include "mission/MissionScene.h"

#include "core/MMStatsHolder.h"
#include "menu/ListEntry.h"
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

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& object : objects)
    if (object) object->SetActive(active);
}

void SetEntryActive(const std::vector<Ref<GameObject>>& objects, int index, bool active, const char* listName) {
  const Ref<GameObject>* entry = EntryAt(objects, index, listName);
  if (entry && *entry) (*entry)->SetActive(active);
}

void WakeEnemyContainer() {
  GameObject* container = FindWithTag("EnemyContainer");
  if (container && !container->children().empty()) container->children().front()->SetActive(true);
}

Component* FindSceneInstance(const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return nullptr;
  Component* found = nullptr;
  Engine::Current().ForEachActive([&](GameObject& object) {
    for (const auto& component : object.components())
      if (!found && component->typeInfo() == type) found = component.get();
    return found == nullptr;
  });
  return found;
}

void CallSceneInstance(const std::string& typeName, const std::string& method, const Arg& arg) {
  Component* instance = FindSceneInstance(typeName);
  if (!instance) {
    Log::Info("No " + typeName + " in the scene; " + method + " is skipped");
    return;
  }
  TypeRegistry::Call(*instance, method, arg);
}

}  // namespace kestrel
