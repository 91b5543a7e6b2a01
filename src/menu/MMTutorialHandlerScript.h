#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

// Arranges the main menu for the menu tutorial each time it is enabled: before the weapon step
// the tutorial battle buttons stand in for the battle and store buttons; after it the menu opens
// on the environment selection, where the demonstration mission starts.
class MMTutorialHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<MMTutorialHandlerScript>& t);

  Ref<GameObject> btnBattleTutorial;
  Ref<GameObject> btnTutorialBattle;
  Ref<GameObject> btnStore;
  Ref<GameObject> btnOrgBattle;
  std::vector<Ref<GameObject>> MMScreen;
  std::vector<Ref<GameObject>> EnvSelectionScreen;

  void OnEnable() override;
};

}  // namespace kestrel
