#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class SquadCaptain;
class SquadFollower;

// Wires a squad of bots to its captain when it is created.
class SquadMemberSetter : public Behaviour {
 public:
  static void describe(TypeBuilder<SquadMemberSetter>& t);

  Ref<SquadCaptain> captain;
  std::vector<Ref<SquadFollower>> squadMembers;

  void Awake() override;
};

}  // namespace kestrel
