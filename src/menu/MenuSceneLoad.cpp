/*
 * Turns the environment chosen in the selection holder into a scene name. It loads nothing itself,
 * so a caller must test the result for null first.
 */
#include "menu/MenuSceneLoad.h"

#include "core/MMStatsHolder.h"
#include "core/ListEntry.h"
#include "platform/Log.h"

namespace kestrel {

const std::string* MenuSceneLoad::SelectedGameplayScene(const MMStatsHolder* holder) {
  if (!holder) {
    Log::Error("There is no selection holder; the gameplay scene is not loaded");
    return nullptr;
  }
  return EntryAt(holder->envSceneName, holder->selectedEnvID, "envSceneName");
}

}  // namespace kestrel
