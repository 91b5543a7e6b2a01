/*
 * Runs a chasing, biting creature on two timers of game time. Update refreshes the path at one
 * interval and tries a bite at the other, while Damage lowers the health and leads to Die. The
 * `iskillonce` flag shuts all of this off after death.
 */
#include "platform/kits/CreatureDamage.h"

#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/AiKitHooks.h"
#include "platform/kits/Hook.h"

namespace kestrel {

void CreatureDamage::describe(TypeBuilder<CreatureDamage>& t) {
  t.Base<Behaviour>();
  t.Field("health", &CreatureDamage::health);
  t.Field("iskillonce", &CreatureDamage::iskillonce);
  t.Field("_dogdeath", &CreatureDamage::_dogdeath);
  t.Field("biteDamage", &CreatureDamage::biteDamage);
  t.Field("biteInterval", &CreatureDamage::biteInterval);
  t.Field("biteRange", &CreatureDamage::biteRange);
  t.Field("thinkInterval", &CreatureDamage::thinkInterval);
  t.Method("Damage", &CreatureDamage::Damage);
}

void CreatureDamage::Start() { agent_ = GetComponent<NavMeshAgent>(); }

void CreatureDamage::Update() {
  if (iskillonce) return;
  const double now = Time::Current().time;
  // Both timers start at 0, so the first path is set without a wait.
  if (now >= nextThink_) {
    nextThink_ = now + thinkInterval;
    Chase();
  }
  GameObject* player = player_;
  if (!player || now < nextBite_) return;
  if (glm::distance(player->transform().position(), transform().position()) > biteRange) return;
  // The interval starts only with a bite that lands; out of range, the check repeats each frame.
  nextBite_ = now + biteInterval;
  player->SendMessage("Damage", biteDamage);
  Raise(AiKitHooks::Get().playerHit, *player);
}

void CreatureDamage::Damage(float amount) {
  if (iskillonce) return;
  health -= amount;
  if (health <= 0) Die();
}

void CreatureDamage::Chase() {
  // Looked up before the agent check, so a creature without an agent can still bite a player in
  // range.
  if (!player_) player_ = FindWithTag("Player");
  GameObject* player = player_;
  NavMeshAgent* agent = agent_;
  if (!player || !agent) return;
  agent->isStopped = false;
  agent->SetDestination(player->transform().position());
}

void CreatureDamage::Die() {
  // Set before the hook, so a Damage call made from it returns at once and death is handled once.
  iskillonce = true;
  if (NavMeshAgent* agent = agent_) agent->isStopped = true;
  Raise(AiKitHooks::Get().creatureDeath, *this);
  if (_dogdeath) Instantiate(_dogdeath.get(), transform().position(), transform().rotation());
  Destroy(&gameObject());
}

}  // namespace kestrel
