/*
 * Sets off a single explosion: on the first frame it draws the blast effect, pushes the rigid
 * bodies around it and books its own removal. Scene data can cut that wait short through Destroy.
 */
#include "mission/DestroyBlastEnemies.h"

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/TypeRegistry.h"
#include "platform/VisualEffects.h"

namespace kestrel {

namespace {

constexpr float kUpwardsModifier = 3;
constexpr float kLifetime = 3;

}  // namespace

void DestroyBlastEnemies::describe(TypeBuilder<DestroyBlastEnemies>& t) {
  t.Base<Behaviour>();
  t.Field("radius", &DestroyBlastEnemies::radius);
  t.Field("power", &DestroyBlastEnemies::power);
  t.Method("Destroy", &DestroyBlastEnemies::Destroy);
}

void DestroyBlastEnemies::Start() {
  const glm::vec3 centre = transform().position();
  Engine::Current().Module<VisualEffects>().Add(EffectKind::Blast, centre, radius);
  // A collider without a rigid body, such as fixed scenery, is skipped, since only bodies can take
  // a push.
  for (Collider* collider : Physics::OverlapSphere(centre, radius))
    if (Rigidbody* body = collider->attachedRigidbody())
      body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
  Engine::Current().Destroy(&gameObject(), kLifetime);
}

void DestroyBlastEnemies::Destroy() { Engine::Current().Destroy(&gameObject()); }

}  // namespace kestrel
