#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The marker on every team-B bot: its index in team B's list, and its respawn request when it
// is destroyed.
class TDM_EnemyController : public Behaviour {
 public:
  static void describe(TypeBuilder<TDM_EnemyController>& t);

  int companionID = 0;

  void OnDestroy() override;
};

}  // namespace kestrel
