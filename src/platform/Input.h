#pragma once
#include <string>

namespace kestrel {

// Keyboard keys by lower-case name ("s", "space", "escape"), on the current engine's
// InputState. The Get functions are for the game, the others for drivers.
class Input {
 public:
  static bool GetKey(const std::string& key);
  static bool GetKeyDown(const std::string& key);
  static bool GetKeyUp(const std::string& key);

  static void PressKey(const std::string& key);
  static void ReleaseKey(const std::string& key);
};

}  // namespace kestrel
