#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Text;

// The respawn count-down panel of a match. Each time it is shown it counts its seconds down in
// real time; the last five run with the game slowed to 0.001, and at zero it hides itself and
// the game runs at full speed again.
class TDMPlayerSpawnHandler : public Behaviour {
 public:
  static void describe(TypeBuilder<TDMPlayerSpawnHandler>& t);

  static constexpr int kSlowSeconds = 5;
  static constexpr float kSlowTimeScale = 0.001f;

  Ref<Text> timerText;
  int defaultCountDownAmount = 0;
  int countDown = 0;

  void OnEnable() override;

 private:
  Task CountDown();
  void ShowCount();
};

}  // namespace kestrel
