#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// Removes its object (a dead dog's body) `destroyTime` seconds of scaled time after its first frame.
class DogDestroytime : public Behaviour {
 public:
  static void describe(TypeBuilder<DogDestroytime>& t);

  float destroyTime = 0;

  void Start() override;
};

}  // namespace kestrel
