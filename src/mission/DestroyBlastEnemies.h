#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// A one-shot push on its first frame: every rigid body near the object is thrown away from it
// (and upwards); the object goes 3 seconds later.
class DestroyBlastEnemies : public Behaviour {
 public:
  static void describe(TypeBuilder<DestroyBlastEnemies>& t);

  float radius = 5;
  float power = 10;

  void Start() override;
  // Removes the object at once; for scene data.
  void Destroy();
};

}  // namespace kestrel
