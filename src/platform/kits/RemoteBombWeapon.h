#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class ThrownExplosive;
class Transform;

// The remote bomb, a weapon of the inventory: the first press of "Fire1" while it is in the
// player's hands sets a charge where the view aims within `reach` (on the surface struck, or at
// the end of the reach), the next sets it off. The game hears of both through the weapon kit's
// hooks (the ending of the level is the game's).
class RemoteBombWeapon : public Behaviour {
 public:
  static void describe(TypeBuilder<RemoteBombWeapon>& t);

  Ref<GameObject> bomb;  // template of the charge: a ThrownExplosive without a fuse
  Ref<Transform> viewCamera;
  float reach = 5;
  int hitMask = -257;  // everything but the player's layer

  void Update() override;

  // Sets the charge, or sets off the one already set.
  void Trigger();
  bool placed() const { return static_cast<bool>(charge_); }

 private:
  void Place();

  Ref<ThrownExplosive> charge_;
  bool used_ = false;
};

}  // namespace kestrel
