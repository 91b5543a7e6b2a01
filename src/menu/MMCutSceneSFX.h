#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class MMPlayerWeaponHandler;

// The cinematic is heard while this object is shown, and silent otherwise.
class MMCutSceneSFX : public Behaviour {
 public:
  static void describe(TypeBuilder<MMCutSceneSFX>& t);

  Ref<MMPlayerWeaponHandler> mPlayerWeaponHandler;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kestrel
