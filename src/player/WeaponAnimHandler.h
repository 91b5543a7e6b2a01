#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Transform;

// Lets animation events hide and show a weapon object, and parks the object at `DisabledPos`
// whenever it is hidden.
class WeaponAnimHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<WeaponAnimHandler>& t);

  Ref<Transform> DisabledPos;

  void OnDisable() override;

  void DisabledWeapon();
  void EnabledWeapon();
};

}  // namespace kestrel
