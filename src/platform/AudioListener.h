#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The ears of the scene (on the camera). The global volume belongs to the current engine and
// scales everything heard.
class AudioListener : public Behaviour {
 public:
  static void describe(TypeBuilder<AudioListener>& t);

  static float volume();
  // Kept within 0..1.
  static void SetVolume(float volume);
};

}  // namespace kestrel
