#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class NavMeshAgent;

// The dog: runs at the object tagged "Player" with the NavMeshAgent on its object and bites
// ("Damage" by name) when near, at an interval. Its health runs out once: the death hook,
// then `_dogdeath` is created where it stood and the dog is removed.
class CreatureDamage : public Behaviour {
 public:
  static void describe(TypeBuilder<CreatureDamage>& t);

  float health = 100;
  bool iskillonce = false;  // set at the death
  Ref<GameObject> _dogdeath;  // death template; may be empty
  float biteDamage = 10;
  float biteInterval = 1;  // seconds
  float biteRange = 1.8f;
  float thinkInterval = 0.25f;  // seconds between path updates

  void Start() override;
  void Update() override;
  // Ignored once dead.
  void Damage(float amount);

 private:
  void Chase();
  void Die();

  Ref<GameObject> player_;
  Ref<NavMeshAgent> agent_;
  double nextThink_ = 0;
  double nextBite_ = 0;
};

}  // namespace kestrel
