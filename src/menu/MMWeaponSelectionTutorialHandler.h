#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// The weapon selection during the menu tutorial's weapon step: only the forward button, which
// completes the step.
class MMWeaponSelectionTutorialHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<MMWeaponSelectionTutorialHandler>& t);

  Ref<GameObject> btnNext;
  Ref<GameObject> btnBack;

  void OnEnable() override;

  void ChangeSceneIDFOrTutorial();
};

}  // namespace kestrel
