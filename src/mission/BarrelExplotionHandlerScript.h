#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A barrel that bursts on its third hit: it leaves a blast, shatters and is announced.
class BarrelExplotionHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<BarrelExplotionHandlerScript>& t);

  float health = 50;
  Ref<GameObject> explosion;  // template of the blast

  void DoDamageExplodeBarrel();
  bool broken() const { return broken_; }

 private:
  bool broken_ = false;
};

}  // namespace kestrel
