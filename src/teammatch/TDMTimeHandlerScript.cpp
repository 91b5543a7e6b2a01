/*
 * Runs the match clock. Start sets up a repeating call that takes the frame time off the remaining
 * seconds, sounds the closing ticks and rewrites the label, until time runs out and the completion
 * screen is shown.
 */
#include "teammatch/TDMTimeHandlerScript.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/ListEntry.h"
#include "core/SoundCue.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void TDMTimeHandlerScript::describe(TypeBuilder<TDMTimeHandlerScript>& t) {
  t.Base<Behaviour>();
  t.Field("timerText", &TDMTimeHandlerScript::timerText);
  t.Field("time", &TDMTimeHandlerScript::time);
  t.Field("TDMCompletaionScreen", &TDMTimeHandlerScript::TDMCompletaionScreen);
  t.Method("StartCoundownTimer", &TDMTimeHandlerScript::StartCoundownTimer);
  t.Method("UpdateTimer", &TDMTimeHandlerScript::UpdateTimer);
}

void TDMTimeHandlerScript::Start() { StartCoundownTimer(); }

void TDMTimeHandlerScript::StartCoundownTimer() {
  Text* label = timerText;
  if (!label) return;
  label->SetText("Time Left: 20:00:000");
  InvokeRepeating("UpdateTimer", 0, kUpdateInterval);
}

void TDMTimeHandlerScript::UpdateTimer() {
  Text* label = timerText;
  // The repeating call is not cancelled at the end; timesUp turns the later calls into no-ops, so
  // the screen is activated once.
  if (!label || timesUp) return;
  time -= Time::deltaTime();
  if (time <= 0) {
    Log::Info("timesUp ");
    timesUp = true;
    SetActive(TDMCompletaionScreen, true);
    return;
  }
  TickLastSeconds();
  label->SetText(ClockText(time));
}

// The first of the last five seconds that the clock is below and that has not ticked yet.
void TDMTimeHandlerScript::TickLastSeconds() {
  // Holds pointers to the flags so that the loop can mark them. At 3.9 seconds isfive is already
  // set, so the 4-second entry ticks. One call sounds one tick at most; a jump from 5.2 to 3.5
  // ticks on two successive calls.
  const std::array<std::pair<float, bool*>, 5> thresholds = {
      {{5.f, &isfive}, {4.f, &isFour}, {3.f, &isThree}, {2.f, &isTwo}, {1.f, &isOne}}};
  for (auto [seconds, ticked] : thresholds) {
    if (time < seconds && !*ticked) {
      *ticked = true;
      PlayCue(&SoundHandlerScript::TriggerTimerSFX);
      return;
    }
  }
}

std::string TDMTimeHandlerScript::ClockText(float secondsLeft) {
  // For 125.7 seconds this gives 2 minutes and the remainder 5.7, cut to 5, so the text is 02:05.
  const int minutes = int(std::floor(secondsLeft / 60));
  const int seconds = int(std::fmod(secondsLeft, 60.f));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

}  // namespace kestrel
