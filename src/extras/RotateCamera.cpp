/*
 * Turns the object each frame by the look axis, scaled by frame time and speed.
 */
#include "extras/RotateCamera.h"

#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void RotateCamera::describe(TypeBuilder<RotateCamera>& t) {
  t.Base<Behaviour>();
  t.Field("RotationSpeed", &RotateCamera::RotationSpeed);
}

void RotateCamera::Update() {
  // The minus turns against the axis: a value of 2 over 0.02 seconds at speed 15 gives -0.6
  // degrees.
  transform().Rotate({0, -(TouchInput::GetAxis("Mouse X") * Time::deltaTime() * RotationSpeed), 0});
}

}  // namespace kestrel
