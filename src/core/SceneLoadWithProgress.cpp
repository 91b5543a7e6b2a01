#include "core/SceneLoadWithProgress.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"

namespace kestrel {

namespace {
// The platform reports at most this much progress before the new scene activates.
constexpr float kProgressBeforeActivation = 0.9f;
}  // namespace

Task SceneLoadWithProgress(std::string sceneName, Ref<GameObject> loadingScreen, Ref<Image> bar) {
  if (loadingScreen) loadingScreen->SetActive(true);
  std::shared_ptr<AsyncOperation> asyncLoadLevel = SceneManager::LoadSceneAsync(sceneName);
  while (!asyncLoadLevel->isDone) {
    if (bar) bar->SetFillAmount(asyncLoadLevel->progress / kProgressBeforeActivation);
    co_await NextFrame{};
  }
}

}  // namespace kestrel
