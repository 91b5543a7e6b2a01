/*
 * Limits the weapon selection to the forward button while the shared `sceneID` is 0, and ends that
 * step by setting it to 1. MMTutorialHandlerScript reads the same marker in its OnEnable, so the
 * write has to come before that.
 */
#include "menu/MMWeaponSelectionTutorialHandler.h"

#include "core/ListEntry.h"
#include "menu/MMTutorial.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void MMWeaponSelectionTutorialHandler::describe(TypeBuilder<MMWeaponSelectionTutorialHandler>& t) {
  t.Base<Behaviour>();
  t.Field("btnNext", &MMWeaponSelectionTutorialHandler::btnNext);
  t.Field("btnBack", &MMWeaponSelectionTutorialHandler::btnBack);
  t.Method("ChangeSceneIDFOrTutorial", &MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial);
}

void MMWeaponSelectionTutorialHandler::OnEnable() {
  MMTutorial* marker = MMTutorial::Live();
  if (!marker || marker->sceneID != 0) return;
  SetActive(btnNext, true);
  SetActive(btnBack, false);
}

void MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial() {
  // Outside the tutorial there is no marker and the call does nothing; repeated calls leave the
  // value at 1.
  if (MMTutorial* marker = MMTutorial::Live()) marker->sceneID = 1;
}

}  // namespace kestrel
