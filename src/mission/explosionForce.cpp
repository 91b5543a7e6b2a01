#include "mission/explosionForce.h"

#include <algorithm>
#include <utility>

#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/TypeRegistry.h"
#include "platform/VisualEffects.h"

namespace kestrel {

void explosionForce::describe(TypeBuilder<explosionForce>& t) {
  t.Base<Behaviour>();
  t.Field("radius", &explosionForce::radius);
  t.Field("power", &explosionForce::power);
  t.Field("waitTime", &explosionForce::waitTime);
  t.Field("damage", &explosionForce::damage);
  t.Field("explodeSounds", &explosionForce::explodeSounds);
  t.Field("myrotation", &explosionForce::myrotation);
}

void explosionForce::Start() {
  transform().SetRotation(glm::quat(glm::radians(myrotation)));
  myaudio = GetComponent<AudioSource>();
  Engine::Current().Destroy(&gameObject(), waitTime);
  PlaySound();
  Blast();
}

// The same sound never plays twice in a row: the one just played waits in slot 0.
void explosionForce::PlaySound() {
  AudioSource* source = myaudio;
  if (!source || explodeSounds.size() < 2) return;
  const auto i = static_cast<std::size_t>(Random::Range(1, static_cast<int>(explodeSounds.size())));
  source->clip = explodeSounds[i];
  source->pitch = 0.9f + 0.1f * Random::value();
  source->Play();
  std::swap(explodeSounds[i], explodeSounds[0]);
}

// An enemy is many colliders (its body, its head, its gun) under one body: each object that
// receives the damage takes it once, however many of its colliders lie in the blast.
void explosionForce::Blast() {
  const glm::vec3 centre = transform().position();
  Engine::Current().Module<VisualEffects>().Add(EffectKind::Blast, centre, radius);
  std::vector<const GameObject*> hurt;
  for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
    if (Rigidbody* body = collider->attachedRigidbody()) body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
    GameObject& struck = collider->gameObject();
    if (struck.layer() != kEnemyLayer) continue;
    Log::Info("On Enemy");
    for (GameObject* o = &struck; o; o = o->parent()) {
      if (std::find(hurt.begin(), hurt.end(), o) != hurt.end()) continue;
      hurt.push_back(o);
      o->SendMessage("Damage", damage);
    }
  }
}

}  // namespace kestrel
