#include "mission/EnemyWrapperScript.h"

#include "core/ListEntry.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Rigidbody.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiHealth.h"

namespace kestrel {

namespace {

constexpr float kFullHealthDelay = 1.5f;
constexpr float kBarShownSeconds = 2;
constexpr float kGunLies = 3;

void CreateAt(const GameObject* prototype, const Transform& spot) {
  if (prototype) Instantiate(prototype, spot.position(), spot.rotation());
}

}  // namespace

void EnemyWrapperScript::describe(TypeBuilder<EnemyWrapperScript>& t) {
  t.Base<Behaviour>();
  t.Field("HBCanvas", &EnemyWrapperScript::HBCanvas);
  t.Field("hBar", &EnemyWrapperScript::hBar);
  t.Field("maxAmount", &EnemyWrapperScript::maxAmount);
  t.Field("currentHealth", &EnemyWrapperScript::currentHealth);
  t.Field("coinExplosion", &EnemyWrapperScript::coinExplosion);
  t.Field("coinSpawnPoint", &EnemyWrapperScript::coinSpawnPoint);
  t.Field("EffectExplosion", &EnemyWrapperScript::EffectExplosion);
  t.Field("effectSpawnPoint", &EnemyWrapperScript::effectSpawnPoint);
  t.Field("enemyWeapon", &EnemyWrapperScript::enemyWeapon);
  t.Field("Enemy", &EnemyWrapperScript::Enemy);
  t.Method("SetHealthStatus", &EnemyWrapperScript::SetHealthStatus);
  t.Method("EnablingPlayerHBCanvas", &EnemyWrapperScript::EnablingPlayerHBCanvas);
  t.Method("AutoDisableCanvas", &EnemyWrapperScript::AutoDisableCanvas);
  t.Method("DropEnemyGun", &EnemyWrapperScript::DropEnemyGun);
  t.Method("DestroyEnemyWeapon", &EnemyWrapperScript::DestroyEnemyWeapon);
}

// The spawner sets the enemy's health just after creating it; full health is taken a moment
// later.
void EnemyWrapperScript::Awake() {
  playerHealthHandler = GetComponent<AiHealth>();
  Invoke("SetHealthStatus", kFullHealthDelay);
  effectvalue = Random::Range(0, 2);
}

void EnemyWrapperScript::SetHealthStatus() {
  if (AiHealth* health = playerHealthHandler) maxAmount = currentHealth = health->health;
}

void EnemyWrapperScript::Update() {
  Image* bar = hBar;
  AiHealth* health = playerHealthHandler;
  if (!bar || !health || !barShown()) return;
  const float fill = health->health / maxAmount;
  bar->SetFillAmount(fill);
  if (!(fill > 0)) HBCanvas->SetActive(false);
}

bool EnemyWrapperScript::barShown() const { return HBCanvas && HBCanvas->activeInHierarchy(); }

// Hits while the bar is up schedule nothing, so it hides two seconds after the first hit.
void EnemyWrapperScript::EnablingPlayerHBCanvas() {
  if (!HBCanvas) return;
  HBCanvas->SetActive(true);
  Invoke("AutoDisableCanvas", kBarShownSeconds);
}

void EnemyWrapperScript::AutoDisableCanvas() {
  if (HBCanvas) HBCanvas->SetActive(false);
}

// The gun falls from the dead soldier's hands and lies for a few seconds. The kit has switched
// the body's colliders off at the death; the gun's own come back on so that it lands.
void EnemyWrapperScript::DropEnemyGun() {
  GameObject* gun = enemyWeapon;
  if (!gun) return;
  if (Rigidbody* body = gun->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
  for (Collider* collider : gun->GetComponents<Collider>()) collider->SetEnabled(true);
  gun->SetParent(nullptr);
  DestroyEnemyWeapon();
  if (Enemy) ChangeLayers(*Enemy, 0);
  ChangeLayers(*gun, 0);
}

void EnemyWrapperScript::DestroyEnemyWeapon() {
  if (enemyWeapon) Destroy(enemyWeapon.get(), kGunLies);
}

void EnemyWrapperScript::ChangeLayers(GameObject& go, int layer) {
  go.ForEachInTree([layer](GameObject& o) { o.SetLayer(layer); });
}

// Also when the body is removed after the death.
void EnemyWrapperScript::OnDisable() {
  if (HBCanvas) HBCanvas->SetActive(false);
  LeaveDeathEffects();
}

void EnemyWrapperScript::LeaveDeathEffects() {
  if (coinExplosion && coinSpawnPoint) CreateAt(coinExplosion, *coinSpawnPoint);
  if (!effectSpawnPoint) return;
  if (const Ref<GameObject>* effect = EntryAt(EffectExplosion, effectvalue, "EffectExplosion"))
    CreateAt(*effect, *effectSpawnPoint);
}

}  // namespace kestrel
