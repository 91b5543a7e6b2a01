/*
 * Replaces a car by its wreck on the hit for which TakeDestructibleHit returns true. The method is
 * registered under the same name as those of the barrel and the carton, so one call by name fits
 * all three.
 */
#include "mission/CarExplotionHandler.h"

#include "core/ListEntry.h"
#include "core/SoundCue.h"
#include "mission/DestructibleHit.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void CarExplotionHandler::describe(TypeBuilder<CarExplotionHandler>& t) {
  t.Base<Behaviour>();
  t.Field("health", &CarExplotionHandler::health);
  t.Field("explosion", &CarExplotionHandler::explosion);
  t.Field("Destroycar", &CarExplotionHandler::Destroycar);
  t.Field("currentcarparts", &CarExplotionHandler::currentcarparts);
  t.Method("DoDamageExplodeBarrel", &CarExplotionHandler::DoDamageExplodeBarrel);
}

void CarExplotionHandler::DoDamageExplodeBarrel() {
  if (!TakeDestructibleHit(health, broken_)) return;
  SpawnAt(explosion, transform().position());
  PlayCue(&SoundHandlerScript::AtSoloExplosion);
  SetActive(Destroycar, true);
  // Only the listed parts are hidden; this object stays active, so the wreck may sit beneath it.
  SetAllActive(currentcarparts, false);
}

}  // namespace kestrel
