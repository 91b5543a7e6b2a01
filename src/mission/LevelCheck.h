#pragma once
#include <string>
#include <vector>

#include "platform/ContentError.h"

namespace kestrel {

class ContentLibrary;
class GameObject;

// What every level file (levels/SCENE/NN.json) of the content must hold beyond loading: on a
// base-clearing level an enemy total that its spawners make, kill-triggered spawners whose
// count can be reached, carton codes that a carton table lists, the player's start, every spawner
// and every pickup on the navigation mesh and connected to each other, and no two levels of one
// scene alike.
class LevelCheck {
 public:
  static std::vector<ContentError> Run(ContentLibrary& library);
  // The faults of one level built on its own; `file` names it in the faults.
  static std::vector<ContentError> CheckLevel(GameObject& level, const std::string& file);
  // What makes a level what it is to a player: its geometry, start and spawners.
  static std::string Signature(GameObject& level);
};

}  // namespace kestrel
