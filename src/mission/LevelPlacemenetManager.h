#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class LevelData;

// The layout table of one environment: switches on the chosen level, publishes its enemy
// total and, on base-clearing levels, starts the victory celebration once every enemy is dead.
// A table whose lists are left empty takes its levels from the level files placed under it, in
// order: each child with a LevelData is a level, with that data's total and flag.
class LevelPlacemenetManager : public Behaviour {
 public:
  static void describe(TypeBuilder<LevelPlacemenetManager>& t);

  static inline Ref<LevelPlacemenetManager> Instance;

  std::vector<Ref<GameObject>> levels;  // one layout per level index
  std::vector<int> EnemiesInLevel;
  std::vector<bool> isKillBAse;  // the level ends in the celebration once its enemies are dead
  int SelectedLevelID = 0;
  int enemyInSelectedLevel = 0;

  void Awake() override;
  void Update() override;

  // A collected objective item makes the level base-clearing.
  void SetKIllBAseInLevel(int levelID);

  // The level file's data of the chosen level; null for a level without one.
  const LevelData* SelectedLevelData() const;
  // The same of the current scene's table, if there is one.
  static const LevelData* CurrentLevelData() { return Instance ? Instance->SelectedLevelData() : nullptr; }

 private:
  void TakeLevelsFromFiles();
  void StartCelebration();

  bool isCompleted = false;
};

}  // namespace kestrel
