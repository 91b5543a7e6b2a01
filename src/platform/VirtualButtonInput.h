#pragma once
#include <string>

namespace kestrel {

// The on-screen virtual buttons ("Crouch", "Jump"), apart from the touch buttons, on the
// current engine's InputState. The Get functions are for the game, the others for drivers.
class VirtualButtonInput {
 public:
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  static void PressButton(const std::string& name);
  static void ReleaseButton(const std::string& name);
};

}  // namespace kestrel
