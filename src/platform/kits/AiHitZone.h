#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class AiHealth;

// A part of an enemy's body that takes hits: damage times `multiplier` goes to its health.
class AiHitZone : public Behaviour {
 public:
  static void describe(TypeBuilder<AiHitZone>& t);

  float multiplier = 1;
  Ref<AiHealth> healthComponent;  // the enemy's health; found in the parents when empty

  void Awake() override;
  void Hit(float damage);
  // The message an AI bullet sends with its shooter's id: records the team-match attribution.
  void RecordhitByEnemyID(int enemyID);
};

}  // namespace kestrel
