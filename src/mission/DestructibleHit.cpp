/*
 * Carries a bullet's hit from the collider it struck to the script of the barrel, car or carton,
 * does the health arithmetic and copies what is left behind.
 */
#include "mission/DestructibleHit.h"

#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/CarExplotionHandler.h"
#include "mission/CartonExplosion.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel {

namespace {

constexpr float kDamagePerHit = 20;

}  // namespace

// From health 50 the hits leave 30, 10 and -10: the third returns true. Later ones still lower
// health but return false, because broken is set.
bool TakeDestructibleHit(float& health, bool& broken) {
  health -= kDamagePerHit;
  if (health > 0 || broken) return false;
  broken = true;
  return true;
}

void HitDestructible(GameObject& struck) {
  // The search goes up through the parents, so a hit on a child collider reaches a script placed
  // higher up.
  if (auto* barrel = struck.GetComponentInParent<BarrelExplotionHandlerScript>()) barrel->DoDamageExplodeBarrel();
  if (auto* car = struck.GetComponentInParent<CarExplotionHandler>()) car->DoDamageExplodeBarrel();
  if (auto* carton = struck.GetComponentInParent<CartonExplosion>()) carton->DoDamageExplodeBarrel();
}

GameObject* SpawnAt(const Ref<GameObject>& prototype, const glm::vec3& position) {
  GameObject* original = prototype;
  return original ? Engine::Current().Instantiate(*original, position, glm::quat(1, 0, 0, 0)) : nullptr;
}

}  // namespace kestrel
