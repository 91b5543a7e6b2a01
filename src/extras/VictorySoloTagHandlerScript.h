#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Animator;
class GameObject;

// The victory tag: its animation slams it onto the screen and then opens the mission-complete
// screen.
class VictorySoloTagHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<VictorySoloTagHandlerScript>& t);

  Ref<GameObject> missionCompleteScreen;
  Ref<Animator> playerAnimator;  // the dancing character's

  void TriggerSlam();
  void TriggerMCScreen();
};

}  // namespace kestrel
