#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A grenade or a placed charge: when its fuse burns down (or at once on `Detonate`, for a charge
// without a fuse) it leaves its blast template where it lies and is gone. The blast does the
// pushing and the harm to enemies; the player near it takes `selfDamage`, falling off to nothing
// at `selfRadius`.
class ThrownExplosive : public Behaviour {
 public:
  static void describe(TypeBuilder<ThrownExplosive>& t);

  float fuse = 2.5f;         // seconds of scaled time after it is created; 0 waits for Detonate
  Ref<GameObject> explosion;  // template of the blast
  float selfDamage = 150;
  float selfRadius = 5;

  void Start() override;
  void Detonate();
  bool detonated() const { return detonated_; }

 private:
  void HurtPlayer() const;

  bool detonated_ = false;
};

}  // namespace kestrel
