/*
 * Reports the start of the "Splash" progression step, then leaves the wait and the switch to the
 * main menu to a coroutine, so Start returns at once and frames keep running meanwhile.
 */
#include "core/StartNextScene.h"

#include "core/SceneNames.h"
#include "platform/Analytics.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void StartNextScene::describe(TypeBuilder<StartNextScene>& t) {
  t.Base<Behaviour>();
  t.Field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
}

void StartNextScene::Start() {
  Analytics::NewProgressionEvent(ProgressionStatus::Start, "Splash");
  StartCoroutine(LoadMainMenu());
}

// A plain load, without loading screen or progress.
Task StartNextScene::LoadMainMenu() {
  co_await WaitForSeconds{mPlaySceneInSeconds};
  SceneManager::LoadScene(kMainMenuScene);
}

}  // namespace kestrel
