#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// Turns its object about its own up axis with the look axis "Mouse X".
class RotateCamera : public Behaviour {
 public:
  static void describe(TypeBuilder<RotateCamera>& t);

  float RotationSpeed = 15;

  void Update() override;
};

}  // namespace kestrel
