#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;

// Bobs its transform up and down while either axis value is non-zero, with a footstep at the
// end of every bob.
class Headbobber : public Behaviour {
 public:
  static void describe(TypeBuilder<Headbobber>& t);

  std::vector<ClipRef> footsteps;
  float timer = 0;             // phase, radians
  float bobbingSpeed = 0.18f;  // radians per physics step
  float bobbingAmount = 0.2f;
  float midpoint = 2;  // resting local height
  float h = 0;
  float v = 0;

  void Awake() override;
  void FixedUpdate() override;

 private:
  void PlayFootstep();

  Ref<AudioSource> source;
};

}  // namespace kestrel
