#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// An enemy's health. Damage lowers it and raises the hit hook; at 0 or below the death step
// runs once: colliders off, the death hook, the brain stopped, this component disabled and
// the body removed `bodyRemoveDelay` seconds later.
class AiHealth : public Behaviour {
 public:
  static void describe(TypeBuilder<AiHealth>& t);

  float health = 100;
  float bodyRemoveDelay = 5;
  bool isOnceKill = false;  // kept by the game's death counting
  // Team-match kill attribution: the killer's team (0 = team A), the last shooter's id, the
  // victim's own index in its team.
  int killByTeamID = 0;
  int hitBy = 0;
  int killPerson = 0;

  // Ignored once dead.
  void Damage(float amount);
  // The death step; runs once, whoever calls it.
  void Die();
  bool dead() const { return dead_; }

  void RecordhitByEnemyID(int enemyID);
  void SetTeamID(int teamID);
  // Raises the kill-slide hook; it works on the stored attribution, the arguments are unused.
  void ShowKillSlide(int teamID, int hitByID, int killPersonID);

 private:
  bool dead_ = false;
};

}  // namespace kestrel
