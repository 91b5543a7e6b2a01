#pragma once
#include <string>

#include "platform/Ref.h"
#include "platform/Task.h"

namespace kestrel {

class GameObject;
class Image;

// The one way a screen leaves its scene: shows the loading panel, loads `sceneName`
// asynchronously in single mode and, while the load runs, fills the bar (when there is one)
// with progress / 0.9, so it is full when the platform reports 0.9 just before the new scene
// activates. Each screen's own `LoadLevel` task awaits it.
Task SceneLoadWithProgress(std::string sceneName, Ref<GameObject> loadingScreen, Ref<Image> bar);

}  // namespace kestrel
