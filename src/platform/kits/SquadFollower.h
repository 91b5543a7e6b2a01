#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class SquadCaptain;

// A squad member: while its captain lives, its brain keeps near the captain when idle and
// hunts the captain's target as soon as the captain has one.
class SquadFollower : public Behaviour {
 public:
  static void describe(TypeBuilder<SquadFollower>& t);

  Ref<SquadCaptain> captain;

  void Update() override;
};

}  // namespace kestrel
