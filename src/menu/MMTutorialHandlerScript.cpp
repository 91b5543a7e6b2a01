/*
 * Arranges the menu objects by the `sceneID` of the live MMTutorial marker, which is read afresh
 * in OnEnable. MMWeaponSelectionTutorialHandler moves that value from 0 to 1, so the change shows
 * here the next time this object is enabled.
 */
#include "menu/MMTutorialHandlerScript.h"

#include "core/ListEntry.h"
#include "menu/MMTutorial.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void MMTutorialHandlerScript::describe(TypeBuilder<MMTutorialHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("btnBattleTutorial", &MMTutorialHandlerScript::btnBattleTutorial);
  t.Field("btnTutorialBattle", &MMTutorialHandlerScript::btnTutorialBattle);
  t.Field("btnStore", &MMTutorialHandlerScript::btnStore);
  t.Field("btnOrgBattle", &MMTutorialHandlerScript::btnOrgBattle);
  t.Field("MMScreen", &MMTutorialHandlerScript::MMScreen);
  t.Field("EnvSelectionScreen", &MMTutorialHandlerScript::EnvSelectionScreen);
}

void MMTutorialHandlerScript::OnEnable() {
  MMTutorial* marker = MMTutorial::Live();
  // Without a marker the layout stays as it is; a `sceneID` other than 0 or 1 leaves it alone too.
  if (!marker) return;
  if (marker->sceneID == 0) {
    SetActive(btnBattleTutorial, true);
    SetActive(btnTutorialBattle, true);
    SetActive(btnStore, false);
    SetActive(btnOrgBattle, false);
  } else if (marker->sceneID == 1) {
    SetAllActive(MMScreen, false);
    SetAllActive(EnvSelectionScreen, true);
  }
}

}  // namespace kestrel
