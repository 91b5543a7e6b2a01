#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// Turns the scene's sky: its rotation follows the scaled clock at `skyboxspped` degrees a second.
class SkyboxMoving : public Behaviour {
 public:
  static void describe(TypeBuilder<SkyboxMoving>& t);

  float skyboxspped = 1;

  void Update() override;
};

}  // namespace kestrel
