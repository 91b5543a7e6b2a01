/*
 * Gives the player one health kit on contact and then removes itself. The HUD handler is looked up
 * once in Start, and its count is raised alongside the stored one.
 */
#include "player/MedkitGift.h"

#include "core/PrefKeys.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/TypeRegistry.h"
#include "player/HealthKitHandlerScript.h"

namespace kestrel {

void MedkitGift::describe(TypeBuilder<MedkitGift>& t) { t.Base<Behaviour>(); }

void MedkitGift::Start() { hk = FindObjectOfType<HealthKitHandlerScript>(); }

void MedkitGift::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // Stored outside the handler check, so the kit is kept even when the level has no health-kit
  // button.
  PlayerPrefs::SetInt(PrefKeys::haveHealthKit, PlayerPrefs::GetInt(PrefKeys::haveHealthKit) + 1);
  if (HealthKitHandlerScript* handler = hk) {
    ++handler->healthKitCounter;
    ShowCount(handler->healthKitCounterTM, handler->healthKitCounter);
    if (handler->healthKitCounter > 0) handler->button().SetInteractable(true);
  }
  Engine::Current().Destroy(&gameObject());
}

}  // namespace kestrel
