/*
 * Adds one grenade to the stored count and to the HUD's running count when the player enters the
 * trigger, then destroys its own object. Both counts are raised because the handler reads the
 * store only in its Awake.
 */
#include "player/GrenadeGift.h"

#include "core/PrefKeys.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "player/GrenadeHandlerScript.h"

namespace kestrel {

void GrenadeGift::describe(TypeBuilder<GrenadeGift>& t) { t.Base<Behaviour>(); }

void GrenadeGift::Start() { ghs = FindObjectOfType<GrenadeHandlerScript>(); }

void GrenadeGift::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  PlayerPrefs::SetInt(PrefKeys::haveGrenades, PlayerPrefs::GetInt(PrefKeys::haveGrenades) + 1);
  if (GrenadeHandlerScript* handler = ghs) {
    ++handler->grenadeCounter;
    ShowCount(handler->grenadeCounterTM, handler->grenadeCounter);
    // Ready also fills the button to 1, which stops a refill in progress.
    if (handler->grenadeCounter > 0) handler->button().Ready();
  }
  Engine::Current().Destroy(&gameObject());
}

}  // namespace kestrel
