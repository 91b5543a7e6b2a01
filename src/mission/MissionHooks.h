#pragma once
#include <optional>

namespace kestrel {

class AiHealth;
class CreatureDamage;
class GameObject;

// The game's hooks in the enemy and weapon kits while a mission manager lives: an enemy's hit
// (its health bar, its death and the kill it counts, once), a soldier's death (its gun falls),
// the dog's death, the headshot report and the floating damage numbers.
class MissionHooks {
 public:
  static void Install();
  static void Remove();

  static void OnEnemyHit(AiHealth& health);
  static void OnEnemyDeath(AiHealth& health);
  static void OnCreatureDeath(CreatureDamage& dog);

 private:
  // The story-mode part of a kill, then the mission's totals; the new kill total, none
  // without a mission manager.
  static std::optional<int> CountKill(GameObject& body, bool radioCall);
};

}  // namespace kestrel
