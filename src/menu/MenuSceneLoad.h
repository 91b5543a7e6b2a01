#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/Task.h"

namespace kestrel {

class GameObject;
class Image;
class MMStatsHolder;

// The scene loads of one menu screen, through the shared scene load with progress, one at a
// time: a request while a load runs is ignored (a second tap would load the scene twice). A load
// that ends without a new scene (a name missing from the build) takes the loading panel down
// again, so the menu stays usable.
class MenuSceneLoad {
 public:
  // The body of the screen's `LoadLevel` task, started on the screen itself.
  Task Run(std::string sceneName, Ref<GameObject> loadingScreen, Ref<Image> bar);

  // The gameplay scene of the holder's chosen environment (entry `selectedEnvID` of
  // `envSceneName`), or null, logged, when there is no holder or no such entry.
  static const std::string* SelectedGameplayScene(const MMStatsHolder* holder);

 private:
  bool running_ = false;
};

}  // namespace kestrel
