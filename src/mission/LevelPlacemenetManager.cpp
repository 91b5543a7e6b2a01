/*
 * Holds three lists that share one level index: layout, enemy total and whether clearing the
 * enemies ends the level. Awake fills them if needed, turns the chosen layout on and publishes its
 * total, which LevelHandlerScript reads as well. Update then polls the manager's kill total and
 * starts the celebration once.
 */
#include "mission/LevelPlacemenetManager.h"

#include "core/KeepFirstInstance.h"
#include "extras/PLayerEndDanceHandlerScript.h"
#include "core/SoundHandlerScript.h"
#include "adverts/AdsManager.h"
#include "core/ListEntry.h"
#include "mission/GameManagerScript.h"
#include "core/MissionSelection.h"
#include "mission/LevelData.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LevelPlacemenetManager::describe(TypeBuilder<LevelPlacemenetManager>& t) {
  t.Base<Behaviour>();
  t.Field("levels", &LevelPlacemenetManager::levels);
  t.Field("EnemiesInLevel", &LevelPlacemenetManager::EnemiesInLevel);
  t.Field("isKillBAse", &LevelPlacemenetManager::isKillBAse);
  t.Field("SelectedLevelID", &LevelPlacemenetManager::SelectedLevelID);
  t.Field("enemyInSelectedLevel", &LevelPlacemenetManager::enemyInSelectedLevel);
  t.Method("SetKIllBAseInLevel", &LevelPlacemenetManager::SetKIllBAseInLevel);
}

void LevelPlacemenetManager::Awake() {
  ClaimInstance(Instance, *this);
  // Must come before the lookups below, which read the lists it fills.
  TakeLevelsFromFiles();
  // Replaces whatever value the field was given in the scene.
  SelectedLevelID = MissionSelection::Current().levelID;
  SetEntryActive(levels, SelectedLevelID, true, "levels");
  const int* total = EntryAt(EnemiesInLevel, SelectedLevelID, "EnemiesInLevel");
  // A missing entry counts as 0 enemies.
  enemyInSelectedLevel = total ? *total : 0;
  if (SoundHandlerScript* sound = FindObjectOfType<SoundHandlerScript>()) sound->AtSoloAtStart();
  if (AdsManager* ads = AdsManager::Instance) ads->ShowBanner();
}

void LevelPlacemenetManager::Update() {
  // The negative test has to come first, because a cast of -1 to an unsigned type gives a huge
  // index.
  if (isCompleted || SelectedLevelID < 0 || std::size_t(SelectedLevelID) >= isKillBAse.size()) return;
  GameManagerScript* manager = GameManagerScript::Instance;
  // Read every frame because SetKIllBAseInLevel can set it during play; if the enemies are already
  // dead by then, the next Update starts the celebration.
  if (!isKillBAse[std::size_t(SelectedLevelID)] || !manager) return;
  if (enemyInSelectedLevel != manager->totalKilledEnemies) return;
  isCompleted = true;
  StartCelebration();
}

void LevelPlacemenetManager::TakeLevelsFromFiles() {
  // One filled list is enough to keep the table as it was set up, so the two sources are never
  // mixed.
  if (!levels.empty() || !EnemiesInLevel.empty() || !isKillBAse.empty()) return;
  for (const auto& child : gameObject().children()) {
    const LevelData* data = child->GetComponent<LevelData>();
    // Skipped children take no index: with data on the first and third child only, the third
    // becomes level 1.
    if (!data) continue;
    levels.emplace_back(child.get());
    EnemiesInLevel.push_back(data->enemyTotal);
    isKillBAse.push_back(data->isKillBase);
  }
}

const LevelData* LevelPlacemenetManager::SelectedLevelData() const {
  const Ref<GameObject>* level = EntryAt(levels, SelectedLevelID, "levels");
  // Null covers three cases: no such entry, an empty reference, and a layout without a LevelData.
  return level && *level ? (*level)->GetComponent<LevelData>() : nullptr;
}

// The celebration ends in the mission-complete screen; a scene without one logs the step.
void LevelPlacemenetManager::StartCelebration() {
  if (PLayerEndDanceHandlerScript* dance = FindObjectOfType<PLayerEndDanceHandlerScript>())
    dance->ReposPlayer();
  else
    Log::Info("No PLayerEndDanceHandlerScript in the scene; the victory celebration is skipped");
}

void LevelPlacemenetManager::SetKIllBAseInLevel(int levelID) {
  if (levelID < 0 || std::size_t(levelID) >= isKillBAse.size()) {
    Log::Error("isKillBAse has no entry " + std::to_string(levelID) + "; the level stays as it is");
    return;
  }
  isKillBAse[std::size_t(levelID)] = true;
}

}  // namespace kestrel
