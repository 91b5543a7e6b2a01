/*
 * Applies `rotations` without frame time, so the pace follows the frame rate: 6 degrees a frame
 * make 180 a second at 30 frames a second.
 */
#include "extras/TrafficVehicleRotatorScript.h"

#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void TrafficVehicleRotatorScript::describe(TypeBuilder<TrafficVehicleRotatorScript>& t) {
  t.Base<Behaviour>();
  t.Field("rotations", &TrafficVehicleRotatorScript::rotations);
  t.Field("isRotate", &TrafficVehicleRotatorScript::isRotate);
}

void TrafficVehicleRotatorScript::Update() {
  if (isRotate) transform().Rotate(rotations);
}

}  // namespace kestrel
