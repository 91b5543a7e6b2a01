#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/Task.h"

namespace kestrel {

class GameObject;
class Image;

// The scene loads of one screen, through the shared scene load with progress, one at a time: a
// request while a load runs is ignored (a second tap would load the scene twice). A load that
// ends without a new scene (a name missing from the build) takes the loading panel down again,
// so the screen stays usable.
class GuardedSceneLoad {
 public:
  bool running() const { return running_; }
  // The body of the screen's own `LoadLevel` task, started on the screen itself.
  Task Run(std::string sceneName, Ref<GameObject> loadingScreen, Ref<Image> bar);

 private:
  bool running_ = false;
};

}  // namespace kestrel
