/*
 * Clears isMuteSFX on the weapon handler when enabled and sets it when disabled; enemies holding
 * the same handler check that flag before playing their sounds.
 */
#include "menu/MMCutSceneSFX.h"

#include "menu/MMPlayerWeaponHandler.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void MMCutSceneSFX::describe(TypeBuilder<MMCutSceneSFX>& t) {
  t.Base<Behaviour>();
  t.Field("mPlayerWeaponHandler", &MMCutSceneSFX::mPlayerWeaponHandler);
}

void MMCutSceneSFX::OnEnable() {
  if (mPlayerWeaponHandler) mPlayerWeaponHandler->isMuteSFX = false;
}

void MMCutSceneSFX::OnDisable() {
  if (mPlayerWeaponHandler) mPlayerWeaponHandler->isMuteSFX = true;
}

}  // namespace kestrel
