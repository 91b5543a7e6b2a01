/*
 * Passes hits on one body part to the enemy's health, scaled, and writes there who shot it for
 * team-match attribution.
 */
#include "platform/kits/AiHitZone.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiHealth.h"
#include "platform/kits/AiKitHooks.h"

namespace kestrel {

void AiHitZone::describe(TypeBuilder<AiHitZone>& t) {
  t.Base<Behaviour>();
  t.Field("multiplier", &AiHitZone::multiplier);
  t.Field("healthComponent", &AiHitZone::healthComponent);
  t.Method("RecordhitByEnemyID", &AiHitZone::RecordhitByEnemyID);
}

void AiHitZone::Awake() {
  // A health assigned beforehand takes precedence over the search.
  if (!healthComponent) healthComponent = gameObject().GetComponentInParent<AiHealth>();
}

void AiHitZone::Hit(float damage) {
  // With a multiplier of 2, a hit of 10 costs 20 health; without a health the hit is ignored.
  if (AiHealth* h = healthComponent) h->Damage(damage * multiplier);
}

void AiHitZone::RecordhitByEnemyID(int enemyID) {
  Log::Info("hit Recorded : " + std::to_string(enemyID));
  AiHealth* h = healthComponent;
  if (!h) return;
  if (auto member = AiKitHooks::Get().MemberOf(h->gameObject())) {
    // The killer is taken to be on the opposite side: a victim in team 0 gives 1, and any other
    // gives 0.
    h->killByTeamID = member->team == 0 ? 1 : 0;
    h->killPerson = member->index;
  } else {
    Log::Error("non Of");
    Log::Error("myScript.gameObject " + h->gameObject().name);
  }
  Log::Info("Recorded!");
  // Stored even without a membership, in which case the team and index keep their earlier values.
  h->hitBy = enemyID;
}

}  // namespace kestrel
