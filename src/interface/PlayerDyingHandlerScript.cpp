/*
 * Plays the death cue and hides the solo-mode UI on waking, then offers two registered methods
 * that pass later steps of the sequence on to the UI manager.
 */
#include "interface/PlayerDyingHandlerScript.h"

#include "core/SoundHandlerScript.h"
#include "interface/UIManagerScript.h"
#include "core/SoundCue.h"
#include "core/MissionSelection.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void PlayerDyingHandlerScript::describe(TypeBuilder<PlayerDyingHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Method("TriggerMissionFailedScreen", &PlayerDyingHandlerScript::TriggerMissionFailedScreen);
  t.Method("HideOtherUI", &PlayerDyingHandlerScript::HideOtherUI);
}

// A scene without a UI manager or a sound manager skips the steps that need them.
void PlayerDyingHandlerScript::Awake() {
  // Looked up once and kept; the two later methods use this reference and do nothing when it is
  // null.
  UIM = FindObjectOfType<UIManagerScript>();
  PlayCue(&SoundHandlerScript::TriggerPlayerDeadSFX);
  if (UIM) UIM->DisableSoloModeOtherUI();
}

void PlayerDyingHandlerScript::TriggerMissionFailedScreen() {
  // Even with a delay of 0 the screen opens through the UI manager's coroutine, which also pauses
  // the game and hides the other UI.
  if (UIM && MissionSelection::Current().story()) UIM->TriggerScreen(UIManagerScript::kMissionFailedScreen, 0);
}

void PlayerDyingHandlerScript::HideOtherUI() {
  if (UIM) UIM->ToSetOtherUI(false);
}

}  // namespace kestrel
