/*
 * Writes both look axes and marks them pending; EndFrame then zeroes each axis that still holds
 * the flicked value, and does nothing on frames without a flick.
 */
#include "app/LookFlick.h"

#include "platform/TouchInput.h"

namespace kestrel {

void LookFlick::Flick(float mouseX, float mouseY) {
  x_ = mouseX;
  y_ = mouseY;
  TouchInput::SetAxis("Mouse X", x_);
  TouchInput::SetAxis("Mouse Y", y_);
  pending_ = true;
}

void LookFlick::EndFrame() {
  if (!pending_) return;
  pending_ = false;
  if (TouchInput::GetAxis("Mouse X") == x_) TouchInput::SetAxis("Mouse X", 0);
  if (TouchInput::GetAxis("Mouse Y") == y_) TouchInput::SetAxis("Mouse Y", 0);
}

}  // namespace kestrel
