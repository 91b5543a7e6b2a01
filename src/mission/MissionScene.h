#pragma once
#include <string>
#include <vector>

#include "platform/Arg.h"
#include "core/ListEntry.h"
#include "platform/Ref.h"

namespace kestrel {

class Component;
class GameObject;

// What the menu chose for this mission, read from the selection holder. A gameplay scene opened
// without a holder (straight from the build, in a check or a test) plays level 1 of
// environment 1 in story mode.
struct MissionSelection {
  int mode = 0;  // 0 story missions, 1 team deathmatch, 2 free-for-all
  int envID = 0;
  int levelID = 0;

  static MissionSelection Current();
  // The level as the player counts it, from 1.
  int levelNumber() const { return levelID + 1; }
  bool story() const { return mode == 0; }
};

// Wakes the enemies of the level: the first child of the object tagged "EnemyContainer".
void WakeEnemyContainer();

// Calls `method` by name on the scene's instance of a registered type; without one the step is
// logged and skipped. This is how the mission reaches behaviours of other subsystems that a scene
// may not hold, such as the advert manager.
void CallSceneInstance(const std::string& typeName, const std::string& method, const Arg& arg = {});

}  // namespace kestrel
