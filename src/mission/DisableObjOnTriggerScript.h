#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// A trigger volume that takes itself away when the player first walks in.
class DisableObjOnTriggerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<DisableObjOnTriggerScript>& t);

  bool isOnce = false;  // set after the first firing

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kestrel
