#pragma once
#include <string>

namespace kestrel {

// The touch controls: axes "Horizontal", "Vertical" (the joystick), "Mouse X", "Mouse Y" (the
// look pad) and named buttons such as "Fire1" and "Run1", on the current engine's InputState.
// The Get functions are for the game, the others for drivers.
class TouchInput {
 public:
  static float GetAxis(const std::string& name);
  // The same value: the touch axes are not smoothed.
  static float GetAxisRaw(const std::string& name);
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  static void SetAxis(const std::string& name, float value);
  static void PressButton(const std::string& name);
  static void ReleaseButton(const std::string& name);
};

}  // namespace kestrel
