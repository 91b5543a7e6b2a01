#pragma once
#include "core/GameMode.h"

namespace kestrel {

// What the menu chose for this mission, read from the selection holder. A gameplay scene opened
// without a holder (straight from the build, in a check or a test) plays level 1 of
// environment 1 in story mode.
struct MissionSelection {
  GameMode mode = GameMode::Story;
  int envID = 0;
  int levelID = 0;

  static MissionSelection Current();
  // The level as the player counts it, from 1.
  int levelNumber() const { return levelID + 1; }
  bool story() const { return mode == GameMode::Story; }
};

}  // namespace kestrel
