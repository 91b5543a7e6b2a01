#pragma once
#include <string>

#include "core/GuardedSceneLoad.h"

namespace kestrel {

class MMStatsHolder;

// A menu screen's scene loads: one at a time, and the gameplay scene the holder has chosen.
class MenuSceneLoad : public GuardedSceneLoad {
 public:
  // The gameplay scene of the holder's chosen environment (entry `selectedEnvID` of
  // `envSceneName`), or null, logged, when there is no holder or no such entry.
  static const std::string* SelectedGameplayScene(const MMStatsHolder* holder);
};

}  // namespace kestrel
