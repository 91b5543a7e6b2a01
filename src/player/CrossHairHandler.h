#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The crosshair's assisted-targeting settings; it runs no code of its own.
class CrossHairHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<CrossHairHandler>& t);

  bool AssistedTargeting = true;
  float AssistedTargetingSpeed = 20;
  float AssistedTargetingRadius = 1;
  float AssistedTargetingTrackingRadius = 2;
};

}  // namespace kestrel
