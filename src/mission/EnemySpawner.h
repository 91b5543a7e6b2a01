#pragma once
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameManagerScript;
class GameObject;

// A spawn point: creates one enemy of its type a while after it is enabled (or, kill-based,
// once the mission's kill count reaches a threshold), then switches itself off.
class EnemySpawner : public Behaviour {
 public:
  static void describe(TypeBuilder<EnemySpawner>& t);

  // The enemy type ids of the mission manager's template list.
  enum EnemyType { Pistol = 0, Shotgun = 1, Assault = 2, Boss = 3, Rifle = 4, Dog = 5, Carton = 6 };

  float spawnTime = 0;  // seconds of game time before the spawn; above 50 means 3
  float health = 50;    // below 200 is replaced at the spawn by 250..399
  bool isKillBaseEnabler = false;
  int spawnAfterNoOfKills = 0;
  bool isRandom = false;  // a pistol or a shotgun soldier
  bool isPistol = false;
  bool isShotgun = false;
  bool isAssault = false;
  bool isRifle = false;
  bool isBoss = false;
  bool isDog = false;
  bool isCarton = false;
  int cartonID = 0;
  bool isPatrol = false;
  bool isWander = false;
  bool isSearch = true;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The type its flags choose, the first set in the order assault, pistol, shotgun, boss,
  // rifle, dog, carton; none without a flag.
  std::optional<EnemyType> FlaggedType() const;

 private:
  Task Spawn();
  void ChooseTemplate();
  void WriteIdleBehaviour(GameObject& prototype) const;
  void WriteCartonCode(GameObject& prototype) const;

  Ref<GameObject> template_;  // the template chosen by the last spawn
  Ref<GameManagerScript> GM;
  bool isOnce = false;
};

}  // namespace kestrel
