#include "mission/TimeCalculatorScript.h"

#include <string>

#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {

constexpr float kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

}  // namespace

void TimeCalculatorScript::describe(TypeBuilder<TimeCalculatorScript>& t) {
  t.Base<Behaviour>();
  t.Field("timerText", &TimeCalculatorScript::timerText);
  t.Field("secondsCount", &TimeCalculatorScript::secondsCount);
  t.Field("minuteCount", &TimeCalculatorScript::minuteCount);
  t.Field("hourCount", &TimeCalculatorScript::hourCount);
}

// Seconds and minutes roll over before the label is written, and the fraction of a second that
// went past the minute is kept, so the label never reads 60 and the clock does not lose time.
void TimeCalculatorScript::Update() {
  secondsCount += Time::deltaTime();
  if (secondsCount >= kSecondsPerMinute) {
    secondsCount -= kSecondsPerMinute;
    ++minuteCount;
  }
  if (minuteCount >= kMinutesPerHour) {
    minuteCount = 0;
    ++hourCount;
  }
  if (timerText)
    timerText->SetText(label_.For({minuteCount, int(secondsCount)}, [](const std::pair<int, int>& shown) {
      return std::to_string(shown.first) + " : " + std::to_string(shown.second);
    }));
}

}  // namespace kestrel
