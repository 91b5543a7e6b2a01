#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Transform;

// Keeps `HB` (an enemy's health bar) facing the player while its own object is active.
class LookAtPlayer : public Behaviour {
 public:
  static void describe(TypeBuilder<LookAtPlayer>& t);

  Ref<Transform> target;
  Ref<Transform> HB;

  void Awake() override;
  void Update() override;
};

}  // namespace kestrel
