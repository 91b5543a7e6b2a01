#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class SquadFollower;

// The leader of a squad of enemies; its followers keep near it and take its target.
class SquadCaptain : public Behaviour {
 public:
  static void describe(TypeBuilder<SquadCaptain>& t);

  std::vector<Ref<SquadFollower>> followers;

  // Followers without a captain of their own are given this one.
  void Start() override;
};

}  // namespace kestrel
