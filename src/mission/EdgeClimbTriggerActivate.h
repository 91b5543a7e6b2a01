#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class BoxCollider;

// A trigger volume that switches on another one, disabled until something enters this one.
class EdgeClimbTriggerActivate : public Behaviour {
 public:
  static void describe(TypeBuilder<EdgeClimbTriggerActivate>& t);

  Ref<BoxCollider> triggerToActivate;

  // Any collider, not only the player's.
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kestrel
