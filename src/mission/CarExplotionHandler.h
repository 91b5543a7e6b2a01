#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A car that blows up on its third hit: a blast, the announcer, and its wreck in place of the
// intact car.
class CarExplotionHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<CarExplotionHandler>& t);

  float health = 50;
  Ref<GameObject> explosion;  // template of the blast
  Ref<GameObject> Destroycar;
  std::vector<Ref<GameObject>> currentcarparts;

  void DoDamageExplodeBarrel();
  bool broken() const { return broken_; }

 private:
  bool broken_ = false;
};

}  // namespace kestrel
