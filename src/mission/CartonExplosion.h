#pragma once
#include <optional>
#include <span>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;

// A cardboard box that breaks on its third hit, counts as a killed enemy and may release a
// surprise: which one depends on the level number and on the code the spawner gave it.
class CartonExplosion : public Behaviour {
 public:
  static void describe(TypeBuilder<CartonExplosion>& t);

  enum class Surprise { TryAgain, Weapon, Coins, Grenade, HealthKit };
  struct Code {
    int code = 0;
    Surprise surprise = Surprise::TryAgain;
  };
  static constexpr int kCoinSurprise = 500;

  // The code table of a level (1-based); empty for a level without surprises.
  static std::span<const Code> CodesOfLevel(int level);
  // What a code releases in a level; none for a code the level's table does not list.
  static std::optional<Surprise> SurpriseOf(int level, int code);
  // Whether any level's table lists the code.
  static bool IsKnownCode(int code);

  float health = 50;
  Ref<GameObject> destructableobject;
  Ref<GameObject> weaponEffect;
  Ref<GameObject> coinEffect;
  Ref<GameObject> tryAgainEffect;
  Ref<GameObject> gunGift;
  Ref<GameObject> gunGift_doublebarrel;
  Ref<GameObject> gunGift_thumper;
  Ref<GameObject> medkit;
  Ref<GameObject> grenadekit;
  int cartongetId = 0;

  void OnEnable() override;
  void Start() override;

  void DoDamageExplodeBarrel();
  void RandomSurprizeValue();
  void RandomSurprizeValue_2();
  void RandomSurprizeValue_3();

 private:
  void Break();
  void ReleaseSurprise(std::optional<Surprise> surprise, const Ref<GameObject>& weaponGift);
  void Spawn(const Ref<GameObject>& prototype) const;

  int value = 0;
  int levelvalue = 0;
  bool broken_ = false;
};

}  // namespace kestrel
