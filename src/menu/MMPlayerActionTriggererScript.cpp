/*
 * Turns the player's entry into a trigger volume into weapon animations and an enemy's fire.
 * Entering runs the stop's action once and sets isOnce; leaving clears it and switches the object
 * off. The weapon flags choose which method of the weapon handler gets the stage number.
 */
#include "menu/MMPlayerActionTriggererScript.h"

#include "menu/MMActionManagerScript.h"
#include "menu/MMEnemyHandlerScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
// These must match the stage numbers the weapon handler switches on; its reload stage, 2, is not
// used here.
constexpr int kFireStage = 1;
constexpr int kStopFiringStage = 0;
constexpr int kHideStage = 3;

bool IsPlayer(const Collider& other) { return other.gameObject().CompareTag("Player"); }
}  // namespace

void MMPlayerActionTriggererScript::describe(TypeBuilder<MMPlayerActionTriggererScript>& t) {
  t.Base<Behaviour>();
  t.Field("isFire", &MMPlayerActionTriggererScript::isFire);
  t.Field("isChangeWeapon", &MMPlayerActionTriggererScript::isChangeWeapon);
  t.Field("isPDR", &MMPlayerActionTriggererScript::isPDR);
  t.Field("isSMG", &MMPlayerActionTriggererScript::isSMG);
  t.Field("isCarbine", &MMPlayerActionTriggererScript::isCarbine);
  t.Field("enemyHandler", &MMPlayerActionTriggererScript::enemyHandler);
  t.Field("playerWeaponHandler", &MMPlayerActionTriggererScript::playerWeaponHandler);
  t.Field("isOnce", &MMPlayerActionTriggererScript::isOnce);
  t.Method("StopPlayerFiring", &MMPlayerActionTriggererScript::StopPlayerFiring);
}

void MMPlayerActionTriggererScript::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other) || isOnce) return;
  // When both flags are set, firing wins and no weapon is hidden.
  if (isFire)
    PlayFlaggedWeapon(kFireStage);
  else if (isChangeWeapon)
    HidePreviousWeapon();
  // Independent of the two flags above: a stop with an enemy assigned starts that enemy and halts
  // the player, whatever else it does.
  if (enemyHandler) {
    enemyHandler->startLookAt = true;
    enemyHandler->StartFiring();
    if (MMActionManagerScript::Instance) MMActionManagerScript::Instance->StopPlayer();
  }
  isOnce = true;
}

void MMPlayerActionTriggererScript::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other) || !isOnce) return;
  // Cleared before switching off, so the stop can fire again once something reactivates the
  // object.
  isOnce = false;
  gameObject().SetActive(false);
}

void MMPlayerActionTriggererScript::StopPlayerFiring() { PlayFlaggedWeapon(kStopFiringStage); }

void MMPlayerActionTriggererScript::PlayFlaggedWeapon(int stage) {
  if (!playerWeaponHandler) return;
  if (isPDR)
    playerWeaponHandler->TrigerPDRAnim(stage);
  else if (isSMG)
    playerWeaponHandler->TrigerSMGAnim(stage);
  else if (isCarbine)
    playerWeaponHandler->TrigerCarbineAnim(stage);
}

void MMPlayerActionTriggererScript::HidePreviousWeapon() {
  if (!playerWeaponHandler) return;
  // With isSMG set, the PDR is hidden; the PDR itself follows the carbine, which closes the cycle.
  if (isSMG)
    playerWeaponHandler->TrigerPDRAnim(kHideStage);
  else if (isCarbine)
    playerWeaponHandler->TrigerSMGAnim(kHideStage);
  else if (isPDR)
    playerWeaponHandler->TrigerCarbineAnim(kHideStage);
}

}  // namespace kestrel
