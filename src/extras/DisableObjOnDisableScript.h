#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// Deactivates its own object whenever it is disabled, also by a parent's deactivation, so that it
// stays hidden when the parent is shown again.
class DisableObjOnDisableScript : public Behaviour {
 public:
  static void describe(TypeBuilder<DisableObjOnDisableScript>& t);

  void OnDisable() override;
};

}  // namespace kestrel
