/*
 * Goes off once, by fuse or by call: it creates the blast, hurts a player nearby and destroys its
 * own object.
 */
#include "platform/kits/ThrownExplosive.h"

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void ThrownExplosive::describe(TypeBuilder<ThrownExplosive>& t) {
  t.Base<Behaviour>();
  t.Field("fuse", &ThrownExplosive::fuse);
  t.Field("explosion", &ThrownExplosive::explosion);
  t.Field("selfDamage", &ThrownExplosive::selfDamage);
  t.Field("selfRadius", &ThrownExplosive::selfRadius);
  t.Method("Detonate", &ThrownExplosive::Detonate);
}

void ThrownExplosive::Start() {
  if (fuse > 0) Invoke("Detonate", fuse);
}

void ThrownExplosive::Detonate() {
  // A call by hand can come before the fuse's delayed one; whichever is second does nothing.
  if (detonated_) return;
  detonated_ = true;
  if (GameObject* blast = explosion) Engine::Current().Instantiate(*blast, transform().position(), glm::quat(1, 0, 0, 0));
  HurtPlayer();
  Engine::Current().Destroy(&gameObject());
}

void ThrownExplosive::HurtPlayer() const {
  GameObject* player = FindWithTag("Player");
  // A radius of 0 would also divide by zero below.
  if (!player || selfRadius <= 0) return;
  const float distance = glm::length(player->transform().position() - transform().position());
  if (distance >= selfRadius) return;
  // Falls off in a straight line: at distance 2 of 5, 150 becomes 90.
  player->SendMessage("Damage", selfDamage * (1 - distance / selfRadius));
}

}  // namespace kestrel
