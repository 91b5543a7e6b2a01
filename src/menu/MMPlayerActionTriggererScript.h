#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class MMEnemyHandlerScript;
class MMPlayerWeaponHandler;

// A stop on the cinematic's route, a trigger volume: the character entering it starts a fight
// (the fire loop of the flagged weapon, and the stop's enemy firing back) or a weapon change.
// Once left, the stop stays off until the loop's reset.
class MMPlayerActionTriggererScript : public Behaviour {
 public:
  static void describe(TypeBuilder<MMPlayerActionTriggererScript>& t);

  bool isFire = false;
  bool isChangeWeapon = false;
  bool isPDR = false;
  bool isSMG = false;
  bool isCarbine = false;
  Ref<MMEnemyHandlerScript> enemyHandler;
  Ref<MMPlayerWeaponHandler> playerWeaponHandler;
  bool isOnce = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Ends the fire loop of the flagged weapon.
  void StopPlayerFiring();

 private:
  // The stage of the first flagged weapon in the order PDR, SMG, carbine.
  void PlayFlaggedWeapon(int stage);
  // Hides the weapon before the flagged one in the cycle PDR, SMG, carbine.
  void HidePreviousWeapon();
};

}  // namespace kestrel
