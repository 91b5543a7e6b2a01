#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AiHealth;
class GameObject;
class Image;
class Transform;

// What a soldier shows of its health and leaves behind: the health bar that pops up for two
// seconds when it is hit, the gun that falls from it at its death, and the coin burst and
// death effect when its body is removed.
class EnemyWrapperScript : public Behaviour {
 public:
  static void describe(TypeBuilder<EnemyWrapperScript>& t);

  Ref<GameObject> HBCanvas;
  Ref<Image> hBar;
  float maxAmount = 100;
  float currentHealth = 100;
  Ref<GameObject> coinExplosion;  // template
  Ref<Transform> coinSpawnPoint;
  std::vector<Ref<GameObject>> EffectExplosion;  // templates; one is picked per enemy
  Ref<Transform> effectSpawnPoint;
  Ref<GameObject> enemyWeapon;  // carries a Rigidbody
  Ref<GameObject> Enemy;        // the body root

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void SetHealthStatus();
  void EnablingPlayerHBCanvas();
  void AutoDisableCanvas();
  void DropEnemyGun();
  void DestroyEnemyWeapon();
  static void ChangeLayers(GameObject& go, int layer);

  bool barShown() const;

 private:
  void LeaveDeathEffects();

  Ref<AiHealth> playerHealthHandler;
  int effectvalue = 0;
};

}  // namespace kestrel
