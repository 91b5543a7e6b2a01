#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Text;

// The points pop-up of the player's own kills in a match: 50+ at the first kill, 50 more for
// every further kill within 1.5 seconds, hidden 1.5 seconds after the last one.
class TDMKillCalcScipt : public Behaviour {
 public:
  static void describe(TypeBuilder<TDMKillCalcScipt>& t);

  static constexpr int kPointsPerKill = 50;
  static constexpr float kShowSeconds = 1.5f;

  int defaultAmount = kPointsPerKill;
  Ref<Text> damagePointTM;
  int gainPoints = 0;

  void OnEnable() override;
  void OnDisable() override;

  void InCreaseDamagepoint();
  void AutoDisableText();

 private:
  void ShowPoints();
};

}  // namespace kestrel
