#pragma once
#include <glm/vec3.hpp>

#include "platform/Behaviour.h"

namespace kestrel {

// Turns its object by a fixed step every frame about its own axes, whatever the time scale: the
// wheels of the traffic keep turning in a paused game.
class TrafficVehicleRotatorScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TrafficVehicleRotatorScript>& t);

  glm::vec3 rotations{0.f};  // degrees per frame about the own x, y and z axes
  bool isRotate = true;

  void Update() override;
};

}  // namespace kestrel
