#pragma once
#include "platform/Assets.h"
#include "platform/Component.h"

namespace kestrel {

template <class T>
class TypeBuilder;

// The numbers of one weapon, on the weapon's own object in the player's inventory.
class WeaponStats : public Component {
 public:
  static void describe(TypeBuilder<WeaponStats>& t);

  float damage = 20;
  float fireInterval = 0.15f;  // seconds between shots
  float range = 100;
  float spread = 1;  // degrees off the aim, at most, per shot
  int magazine = 30;
  float reloadTime = 1.5f;
  bool automatic = true;  // fires while the button is held; else once per press
  int pellets = 1;         // rays per shot: a shotgun fires several, each with the full damage
  float splashRadius = 0;  // metres round the point struck within which a shot hurts every body
  float zoom = 1;          // magnification of the sight; the scatter narrows by it
  ClipRef fireClip;

  // Sustained damage per second: a full magazine's damage (every pellet striking) over the time
  // it takes to fire it and reload.
  float DamagePerSecond() const;

  // Rounds left in the magazine (a full one until the first shot).
  int rounds() const { return rounds_ < 0 ? magazine : rounds_; }
  void Spend() { rounds_ = rounds() > 0 ? rounds() - 1 : 0; }
  void Refill() { rounds_ = magazine; }

 private:
  int rounds_ = -1;
};

}  // namespace kestrel
