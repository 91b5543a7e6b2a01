#pragma once
#include <string>
#include <vector>

#include "platform/ContentError.h"

namespace kestrel {

class ContentLibrary;
class GameObject;
class WeaponInventory;

// What the weapon screens of the content must hold beyond loading: every tag one of the first-run
// weapon tag keys; every inventory index a weapon of the player's inventory; the store's positions
// on their fixed inventory indexes, with the weapon gifts' tags where the gifts expect them; one
// pairing of tags and indexes on every screen; and a dropped weapon whose candidates each have a
// model and a weapon of the inventory.
class WeaponCheck {
 public:
  // The screens of every scene of the build, against the player's rig.
  static std::vector<ContentError> Run(ContentLibrary& library);
  // The screens under `roots`, against `arsenal`; `file` names them in the faults.
  static std::vector<ContentError> CheckScreens(const std::vector<GameObject*>& roots, const WeaponInventory& arsenal,
                                                const std::string& file);
};

}  // namespace kestrel
