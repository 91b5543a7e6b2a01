#pragma once
#include "extras/WorldTurn.h"
#include "platform/Behaviour.h"

namespace kestrel {

// Turns its object about the world's Z axis, `speed` degrees a second of scaled time.
class RotationZ : public Behaviour {
 public:
  static void describe(TypeBuilder<RotationZ>& t);

  float speed = 0;

  void Update() override;

 private:
  WorldTurn turn_;
};

}  // namespace kestrel
