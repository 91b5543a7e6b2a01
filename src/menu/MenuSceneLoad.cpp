#include "menu/MenuSceneLoad.h"

#include "core/MMStatsHolder.h"
#include "core/SceneLoadWithProgress.h"
#include "core/ListEntry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace kestrel {

Task MenuSceneLoad::Run(std::string sceneName, Ref<GameObject> loadingScreen, Ref<Image> bar) {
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

const std::string* MenuSceneLoad::SelectedGameplayScene(const MMStatsHolder* holder) {
  if (!holder) {
    Log::Error("There is no selection holder; the gameplay scene is not loaded");
    return nullptr;
  }
  return EntryAt(holder->envSceneName, holder->selectedEnvID, "envSceneName");
}

}  // namespace kestrel
