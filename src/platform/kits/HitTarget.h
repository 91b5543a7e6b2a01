#pragma once
#include <optional>

namespace kestrel {

class AiHealth;
class AiHitZone;
class CreatureDamage;
class GameObject;

// What a shot struck, seen as a body that takes damage: a hit zone with its enemy's health, an
// enemy's health found in the parents, or the dog. Valid for the duration of one call.
struct HitTarget {
  AiHitZone* zone = nullptr;
  AiHealth* health = nullptr;
  CreatureDamage* creature = nullptr;

  static HitTarget Of(GameObject& struck);
  // Whether the object hangs below a body: a canvas there (a health bar) floats over it in the
  // world instead of lying on the screen.
  static bool CarriedByBody(const GameObject& object);
  // A body that is not yet dead.
  bool alive() const;
  // The body's team in a team match; empty outside one (and for the dog).
  std::optional<int> team() const;
  // Damage through the hit zone when there is one (its multiplier applies).
  void Damage(float amount) const;
};

}  // namespace kestrel
