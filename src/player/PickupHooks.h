#pragma once
#include <functional>
#include <string>

#include "platform/EngineModule.h"

namespace kestrel {

// Where the level's pickups reach the layers above the player's: the game fills these slots on
// every engine it creates (`PickupHooks::Get()`); an empty slot is skipped.
struct PickupHooks : EngineModule {
  // A collected objective item makes level `levelID` of the layout table base-clearing.
  std::function<void(int levelID)> collectObjective;
  // Shows a pop-up message on the HUD.
  std::function<void(const std::string& message)> popUp;

  static PickupHooks& Get();
};

}  // namespace kestrel
