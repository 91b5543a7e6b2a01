#pragma once
#include <optional>

namespace kestrel {

class AiHealth;
class CreatureDamage;
class Engine;
class GameObject;

// The game's hooks in the enemy and weapon kits, the one list of them, installed on every engine
// when it is created. The mission's slots act while a mission manager lives: an enemy's hit (its
// health bar, its death and the kill it counts, once), a soldier's death (its gun falls; a team-match bot's kill slide), the
// dog's death, the headshot report and the floating damage numbers. The UI manager's act while
// it lives: the pause that stops the look controllers, the crosshair on an enemy, the blood
// overlay when the player is hit. Bullets that strike a barrel, a car or a carton hit it; the
// remote bomb ends its level; a collected objective item and the pickups' pop-ups reach the layout
// table and the UI manager.
class MissionHooks {
 public:
  static void Install(Engine& engine);

  static void OnEnemyHit(AiHealth& health);
  static void OnEnemyDeath(AiHealth& health);
  static void OnCreatureDeath(CreatureDamage& dog);
  static void OnHeadshot();
  static void OnRemoteBombDetonated();

 private:
  // The story-mode part of a kill, then the mission's totals; the new kill total, none
  // without a mission manager.
  static std::optional<int> CountKill(GameObject& body, bool radioCall);
};

}  // namespace kestrel
