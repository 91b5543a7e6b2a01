/*
 * Prepares one level layout and later watches for its last kill. Start switches the objects, has
 * the game manager place the player and schedules the enemies; Update then compares the manager's
 * kill total with the layout table's enemy total each frame until they match once.
 */
#include "mission/LevelHandlerScript.h"

#include "mission/GameManagerScript.h"
#include "mission/EnemyContainer.h"
#include "mission/LevelPlacemenetManager.h"
#include "core/ListEntry.h"
#include "core/MissionSelection.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LevelHandlerScript::describe(TypeBuilder<LevelHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("isControllerDisable", &LevelHandlerScript::isControllerDisable);
  t.Field("fpsPlayerPos", &LevelHandlerScript::fpsPlayerPos);
  t.Field("isEnableOnClear", &LevelHandlerScript::isEnableOnClear);
  t.Field("objToEnableOnAllKills", &LevelHandlerScript::objToEnableOnAllKills);
  t.Field("objDisableOnStart", &LevelHandlerScript::objDisableOnStart);
  t.Field("objEnableOnStart", &LevelHandlerScript::objEnableOnStart);
  t.Field("enemiesDelay", &LevelHandlerScript::enemiesDelay);
  t.Method("EnablingEnablingEnemy", &LevelHandlerScript::EnablingEnablingEnemy);
}

void LevelHandlerScript::Start() {
  GameManagerScript* manager = GameManagerScript::Instance;
  if (isControllerDisable && manager) manager->ToSetFpsController(false);
  // Off comes before on, so an object named in both lists ends up on.
  SetAllActive(objDisableOnStart, false);
  SetAllActive(objEnableOnStart, true);
  // Without a manager only the player steps are left out; the enemies are still woken.
  if (manager) {
    manager->SwitchToFPSController();
    manager->ResetPlayerFPSPosition(fpsPlayerPos);
  }
  Invoke("EnablingEnablingEnemy", enemiesDelay);
}

void LevelHandlerScript::Update() {
  if (isEnableOnClear || isOnce) return;
  LevelPlacemenetManager* table = LevelPlacemenetManager::Instance;
  GameManagerScript* manager = GameManagerScript::Instance;
  // The table or manager may not be there yet, in which case the next frame tries again.
  if (!table || !manager || table->enemyInSelectedLevel != manager->totalKilledEnemies) return;
  SetAllActive(objToEnableOnAllKills, true);
  // Latched, so objects that something else hides later are not shown again.
  isOnce = true;
}

void LevelHandlerScript::EnablingEnablingEnemy() { WakeEnemyContainer(); }

}  // namespace kestrel
