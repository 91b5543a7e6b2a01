/*
 * Takes damage and carries out death, keeping the brain and the game's hooks informed. Damage
 * leads into Die when health runs out, while Die can also be called directly; both return at once
 * when the enemy is already dead.
 */
#include "platform/kits/AiHealth.h"

#include <string>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiBrain.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/Hook.h"

namespace kestrel {

void AiHealth::describe(TypeBuilder<AiHealth>& t) {
  t.Base<Behaviour>();
  t.Field("health", &AiHealth::health);
  t.Field("bodyRemoveDelay", &AiHealth::bodyRemoveDelay);
  t.Field("isOnceKill", &AiHealth::isOnceKill);
  t.Field("killByTeamID", &AiHealth::killByTeamID);
  t.Field("hitBy", &AiHealth::hitBy);
  t.Field("killPerson", &AiHealth::killPerson);
  t.Method("Damage", &AiHealth::Damage);
  t.Method("Die", &AiHealth::Die);
  t.Method("RecordhitByEnemyID", &AiHealth::RecordhitByEnemyID);
  t.Method("SetTeamID", &AiHealth::SetTeamID);
}

void AiHealth::Damage(float amount) {
  if (dead_) return;
  health -= amount;
  if (AiBrain* brain = GetComponent<AiBrain>()) brain->Alert();
  Raise(AiKitHooks::Get().hit, *this);
  // The hook above may have changed the health or called Die already, so the test comes after it.
  // Health 10 less damage 10 gives 0, which is death.
  if (health <= 0) Die();
}

void AiHealth::Die() {
  if (dead_) return;
  // Set before the hooks run, so that a hook calling Damage or Die again cannot start a second
  // death.
  dead_ = true;
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
  Raise(AiKitHooks::Get().death, *this);
  if (AiBrain* brain = GetComponent<AiBrain>()) brain->Kill();
  SetEnabled(false);
  // Until the delay ends the body stays in the scene, with its colliders off.
  Destroy(&gameObject(), bodyRemoveDelay);
}

void AiHealth::RecordhitByEnemyID(int enemyID) {
  Log::Info("hit Recorded : " + std::to_string(enemyID));
  hitBy = enemyID;
}

void AiHealth::SetTeamID(int teamID) { killByTeamID = teamID; }

void AiHealth::ShowKillSlide(int, int, int) { Raise(AiKitHooks::Get().killSlide, *this); }

}  // namespace kestrel
