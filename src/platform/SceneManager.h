#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace kestrel {

// Static facade over the current engine's scenes. Loading a name that is not in the build (or
// an index out of range) is a logged error and changes nothing.
class SceneManager {
 public:
  // Replaces every object that is not persistent; the new scene activates later in the frame.
  static bool LoadScene(const std::string& name);
  static bool LoadScene(int buildIndex);
  // Progress reaches 0.9 over a few frames, then the scene activates and isDone is set.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::string GetActiveSceneName();
  // -1 when the active scene is not one of the build.
  static int GetActiveSceneBuildIndex();
};

}  // namespace kestrel
