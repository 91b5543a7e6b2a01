#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class GameObject;
class Text;

// The match clock: 600 seconds of game time, a tick in each of the last five seconds, and the
// result screen at zero.
class TDMTimeHandlerScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TDMTimeHandlerScript>& t);

  static constexpr float kUpdateInterval = 0.01667f;

  Ref<Text> timerText;  // without it the clock does not run
  float time = 600;
  bool isfive = false;
  bool isFour = false;
  bool isThree = false;
  bool isTwo = false;
  bool isOne = false;
  bool timesUp = false;
  Ref<GameObject> TDMCompletaionScreen;

  void Start() override;

  void StartCoundownTimer();
  void UpdateTimer();

  // Minutes and whole seconds, two digits each: 09:59.
  static std::string ClockText(float secondsLeft);

 private:
  void TickLastSeconds();
};

}  // namespace kestrel
