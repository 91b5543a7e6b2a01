/*
 * Forwards static scene calls to the current engine, with a logged error and a fallback result
 * when there is none.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace kestrel {

namespace {
Engine* Current(const char* what) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) Log::Error(std::string("SceneManager.") + what + ": there is no engine");
  return engine;
}
}  // namespace

bool SceneManager::LoadScene(const std::string& name) {
  Engine* engine = Current("LoadScene");
  return engine && engine->LoadScene(name);
}

bool SceneManager::LoadScene(int buildIndex) {
  Engine* engine = Current("LoadScene");
  return engine && engine->LoadScene(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (Engine* engine = Current("LoadSceneAsync")) return engine->LoadSceneAsync(name);
  // Without an engine the caller still gets an operation that is already done, so code that polls
  // isDone or awaits the end does not hang.
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->isDone = true;
  return op;
}

std::string SceneManager::GetActiveSceneName() {
  Engine* engine = Current("GetActiveSceneName");
  return engine ? engine->activeScene().name() : std::string();
}

// Gives -1 without an engine too, the same value as for a scene outside the build.
int SceneManager::GetActiveSceneBuildIndex() {
  Engine* engine = Current("GetActiveSceneBuildIndex");
  return engine ? engine->activeScene().buildIndex() : -1;
}

}  // namespace kestrel
