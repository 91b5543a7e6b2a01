/*
 * Counts hits on a barrel through TakeDestructibleHit and runs the burst when that returns true.
 * `health` and `broken_` are the state handed to it; until the breaking hit nothing else happens.
 */
#include "mission/BarrelExplotionHandlerScript.h"

#include "core/SoundCue.h"
#include "mission/DestructibleHit.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/MeshShatterer.h"

namespace kestrel {

void BarrelExplotionHandlerScript::describe(TypeBuilder<BarrelExplotionHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("health", &BarrelExplotionHandlerScript::health);
  t.Field("explosion", &BarrelExplotionHandlerScript::explosion);
  t.Method("DoDamageExplodeBarrel", &BarrelExplotionHandlerScript::DoDamageExplodeBarrel);
}

void BarrelExplotionHandlerScript::DoDamageExplodeBarrel() {
  if (!TakeDestructibleHit(health, broken_)) return;
  // The blast is placed while the barrel is still whole, before Shatter works on this same object.
  SpawnAt(explosion, transform().position());
  MeshShatterer::Shatter(gameObject());
  PlayCue(&SoundHandlerScript::AtSoloExplosion);
}

}  // namespace kestrel
