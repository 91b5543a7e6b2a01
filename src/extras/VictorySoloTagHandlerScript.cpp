/*
 * Gives the victory tag two methods, registered by name: one plays the win slam cue, the other
 * shows the mission-complete object and switches off the player's animator. Neither calls the
 * other, so their order and timing are left to the caller.
 */
#include "extras/VictorySoloTagHandlerScript.h"

#include "core/SoundCue.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void VictorySoloTagHandlerScript::describe(TypeBuilder<VictorySoloTagHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("missionCompleteScreen", &VictorySoloTagHandlerScript::missionCompleteScreen);
  t.Field("playerAnimator", &VictorySoloTagHandlerScript::playerAnimator);
  t.Method("TriggerSlam", &VictorySoloTagHandlerScript::TriggerSlam);
  t.Method("TriggerMCScreen", &VictorySoloTagHandlerScript::TriggerMCScreen);
}

void VictorySoloTagHandlerScript::TriggerSlam() { PlayCue(&SoundHandlerScript::TriggerWinSlam); }

void VictorySoloTagHandlerScript::TriggerMCScreen() {
  if (missionCompleteScreen) missionCompleteScreen->SetActive(true);
  if (playerAnimator) playerAnimator->SetEnabled(false);
}

}  // namespace kestrel
