#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class SoundHandlerScript;
class Text;

// The mission-failed screen. Each time it is enabled it shows the mission's kills, headshots and
// time and pays coins for them by the same formula as a win, reports the loss and plays the loss
// cue. It never touches the environments' level counters.
class MissionFailedHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<MissionFailedHandlerScript>& t);

  int killMultiplier = 400;
  int headshotMultiplier = 600;
  int RewardedAmount = 0;  // coins paid by this screen
  Ref<Text> headshotTM;
  Ref<Text> totalKillTM;
  Ref<Text> achievedCoinsTM;
  Ref<Text> timerTag;
  std::vector<Ref<GameObject>> objDisableOnStart;

  void Awake() override;
  void OnEnable() override;

 private:
  Ref<SoundHandlerScript> shs;
};

}  // namespace kestrel
