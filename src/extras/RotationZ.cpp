/*
 * Passes each frame's share of the turn to `turn_`: at speed 90, a frame of 0.02 seconds adds 1.8
 * degrees.
 */
#include "extras/RotationZ.h"

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RotationZ::describe(TypeBuilder<RotationZ>& t) {
  t.Base<Behaviour>();
  t.Field("speed", &RotationZ::speed);
}

void RotationZ::Update() { turn_.Apply(transform(), {0, 0, speed * Time::deltaTime()}); }

}  // namespace kestrel
