#pragma once
#include <utility>

#include "platform/Behaviour.h"
#include "platform/KeptText.h"
#include "platform/Ref.h"

namespace kestrel {

class Text;

// The mission's elapsed-time label: minutes, " : " and whole seconds of scaled game time, so a
// paused game does not count. The result screens show its text.
class TimeCalculatorScript : public Behaviour {
 public:
  static void describe(TypeBuilder<TimeCalculatorScript>& t);

  Ref<Text> timerText;
  float secondsCount = 0;  // within the minute
  int minuteCount = 0;     // within the hour
  int hourCount = 0;       // counted, not shown

  void Update() override;

 private:
  KeptText<std::pair<int, int>> label_;  // of the minutes and whole seconds shown
};

}  // namespace kestrel
