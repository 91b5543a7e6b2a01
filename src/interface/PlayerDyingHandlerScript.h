#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class UIManagerScript;

// The player's death sequence: the death sound and the end of the story HUD when it is created,
// then (bound to the sequence in scene data) the mission-failed screen in story missions. Team
// matches handle the player's death themselves.
class PlayerDyingHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<PlayerDyingHandlerScript>& t);

  void Awake() override;

  void TriggerMissionFailedScreen();
  void HideOtherUI();

 private:
  Ref<UIManagerScript> UIM;
};

}  // namespace kestrel
