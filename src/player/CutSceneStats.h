#pragma once
#include <vector>

#include "platform/Behaviour.h"

namespace kestrel {

// The timing of one set of celebration viewpoints, read by the camera flight on its first frame.
class CutSceneStats : public Behaviour {
 public:
  static void describe(TypeBuilder<CutSceneStats>& t);

  float weaponEquipDelay = 0;              // real-time seconds before the model draws its weapon
  std::vector<float> viewSwitchingDelay;   // real-time delays before views 1 and 2
  std::vector<float> transitionSpeed;      // easing rate per view index
  std::vector<float> rotSpeed;             // kept with the set; the flight does not use it
};

}  // namespace kestrel
