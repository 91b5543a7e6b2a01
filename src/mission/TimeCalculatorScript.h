#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/Behaviour.h"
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
  // The label of the minutes and whole seconds shown, made again only when they change.
  const std::string& Label();
  std::optional<std::pair<int, int>> labelShown_;
  std::string labelText_;
};

}  // namespace kestrel
