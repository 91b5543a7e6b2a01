/*
 * Fills in the objective text when the object starts: it takes the level number from the mission
 * selection, then prefers the level file's objective to the scene's own list. A missing text
 * object or list entry leaves the display as it is.
 */
#include "mission/DialogueObjective.h"

#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "mission/LevelData.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void DialogueObjective::describe(TypeBuilder<DialogueObjective>& t) {
  t.Base<Behaviour>();
  t.Field("dialogueText", &DialogueObjective::dialogueText);
  t.Field("Dialogue", &DialogueObjective::Dialogue);
  t.Field("gameDataspawner", &DialogueObjective::gameDataspawner);
  t.Field("levelvalue", &DialogueObjective::levelvalue);
  t.Method("CheckScene", &DialogueObjective::CheckScene);
}

void DialogueObjective::Start() {
  // CheckScene uses levelvalue to index the list, so it must be set first. Numbers start at 1 and
  // entries at 0: level 5 shows entry 4.
  levelvalue = MissionSelection::Current().levelNumber();
  CheckScene();
}

// A level file's own objective comes first; the list serves levels without one.
void DialogueObjective::CheckScene() {
  const LevelData* level = LevelPlacemenetManager::CurrentLevelData();
  if (level && !level->objective.empty()) {
    if (dialogueText) dialogueText->SetText(level->Objective());
    return;
  }
  const std::string* objective = EntryAt(Dialogue, levelvalue - 1, "Dialogue");
  if (objective && dialogueText) dialogueText->SetText(*objective);
}

}  // namespace kestrel
