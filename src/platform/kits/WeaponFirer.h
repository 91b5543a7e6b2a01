#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/Behaviour.h"
#include "platform/LayerMask.h"
#include "platform/RaycastHit.h"
#include "platform/Ref.h"

namespace kestrel {

class AudioSource;
class GameObject;
class Transform;
class WeaponInventory;
class WeaponStats;

// The player's shooting: while "Fire1" is held (or, with `autoFire`, while the aim is on an
// enemy) the current weapon of the inventory on the same object fires at its rate, one ray per
// pellet from the view with the weapon's spread (narrowed by its zoom) and range, hurting the
// bodies round the point struck when the weapon has a splash. The magazine empties and reloads.
class WeaponFirer : public Behaviour {
 public:
  static void describe(TypeBuilder<WeaponFirer>& t);

  bool autoFire = false;
  int playerID = 0;  // the player's id in team-match kill attribution
  Ref<Transform> viewCamera;  // the view the rays leave from; this object when empty
  int hitMask = LayerMask::Everything;
  Ref<AudioSource> fireSource;  // plays the fire clip; when empty, the weapon object's own source

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Clears the one-headshot latch (the delayed call after a headshot).
  void AutoIsOneHSDisabler();
  bool onEnemy() const { return onEnemy_; }
  bool reloading() const { return reloading_; }

 private:
  void FinishReload(WeaponStats& weapon);
  bool WantsToFire(const WeaponStats& weapon) const;
  void TryShoot(WeaponStats& weapon);
  void Shoot(WeaponStats& weapon);
  void ApplyHit(GameObject& struck, float damage);
  void CountHeadshot(GameObject& struck);
  void StartReload(WeaponStats& weapon);
  void Splash(const glm::vec3& point, const WeaponStats& weapon, GameObject& struck);
  GameObject* Aim(const glm::vec3& direction, float range) const;
  std::optional<RaycastHit> Cast(const glm::vec3& direction, float range) const;
  Transform& View() const;

  Ref<WeaponInventory> inventory_;
  Ref<WeaponStats> reloadingWeapon_;
  double nextShot_ = 0;
  double reloadEnd_ = 0;
  bool reloading_ = false;
  bool headshotLatch_ = false;
  bool onEnemy_ = false;
};

}  // namespace kestrel
