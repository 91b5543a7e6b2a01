/*
 * Passes `turn_` a Y angle of `speed` times the frame time on every update, so frame rate doesn't
 * change the pace.
 */
#include "extras/Rotation.h"

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void Rotation::describe(TypeBuilder<Rotation>& t) {
  t.Base<Behaviour>();
  t.Field("speed", &Rotation::speed);
}

void Rotation::Update() { turn_.Apply(transform(), {0, speed * Time::deltaTime(), 0}); }

}  // namespace kestrel
