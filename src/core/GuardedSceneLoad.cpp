#include "core/GuardedSceneLoad.h"

#include "core/SceneLoadWithProgress.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace kestrel {

Task GuardedSceneLoad::Run(std::string sceneName, Ref<GameObject> loadingScreen, Ref<Image> bar) {
  if (running_) {
    Log::Info("A scene load is already running; '" + sceneName + "' is not loaded");
    co_return;
  }
  running_ = true;
  co_await SceneLoadWithProgress(std::move(sceneName), loadingScreen, bar);
  // Only reached when no new scene has replaced this screen.
  running_ = false;
  if (loadingScreen) loadingScreen->SetActive(false);
}

}  // namespace kestrel
