#pragma once
#include <functional>

#include "platform/EngineModule.h"

namespace kestrel {

// Where the in-game weapon screen reaches the layers above the player's: the game fills these
// slots on every engine it creates (`WeaponScreenHooks::Get()`); an empty slot is skipped.
struct WeaponScreenHooks : EngineModule {
  // Raises or lowers the UI manager's pause flag, which the weapon kit's controllers obey.
  std::function<void(bool paused)> setGamePause;
  // The gameplay tutorial's hook, called when an owned weapon is chosen on the weapon screen and
  // when its pages are put away: with a tutorial in the scene, the player's controls come back
  // and the tutorial's weapon step is complete. The tutorial fills it.
  std::function<void()> tutorialWeaponStep;

  static WeaponScreenHooks& Get();
};

}  // namespace kestrel
