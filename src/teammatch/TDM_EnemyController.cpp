/*
 * Turns a bot's destruction into a spawn request under the same companionID, made only while a
 * manager exists and reports running, so teardown outside a match asks for nothing.
 */
#include "teammatch/TDM_EnemyController.h"

#include "platform/TypeRegistry.h"
#include "teammatch/DTMManagerScript.h"

namespace kestrel {

void TDM_EnemyController::describe(TypeBuilder<TDM_EnemyController>& t) {
  t.Base<Behaviour>();
  t.Field("companionID", &TDM_EnemyController::companionID);
}

void TDM_EnemyController::OnDestroy() {
  DTMManagerScript* manager = DTMManagerScript::Instance;
  if (manager && manager->running()) manager->SpawnTeamBCompanion(companionID);
}

}  // namespace kestrel
