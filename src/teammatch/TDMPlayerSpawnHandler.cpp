/*
 * Runs a count-down in real seconds each time the panel is enabled, slowing the game near the end
 * and restoring it at zero.
 */
#include "teammatch/TDMPlayerSpawnHandler.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void TDMPlayerSpawnHandler::describe(TypeBuilder<TDMPlayerSpawnHandler>& t) {
  t.Base<Behaviour>();
  t.Field("timerText", &TDMPlayerSpawnHandler::timerText);
  t.Field("defaultCountDownAmount", &TDMPlayerSpawnHandler::defaultCountDownAmount);
}

void TDMPlayerSpawnHandler::OnEnable() {
  countDown = defaultCountDownAmount;
  ShowCount();
  StartCoroutine(CountDown());
}

// With nothing to count the panel stays up and the time scale is left alone.
Task TDMPlayerSpawnHandler::CountDown() {
  while (countDown > 0) {
    // Real time keeps the steps one second long even at the slowed time scale.
    co_await WaitForSecondsRealtime{1};
    --countDown;
    ShowCount();
    // Tested after the decrement: a count from 8 slows after three seconds, while one that starts
    // at 5 never slows.
    if (countDown == kSlowSeconds) Time::setTimeScale(kSlowTimeScale);
    if (countDown == 0) {
      Time::setTimeScale(1);
      gameObject().SetActive(false);
      co_return;
    }
  }
}

void TDMPlayerSpawnHandler::ShowCount() {
  if (Text* label = timerText) label->SetText(std::to_string(countDown));
}

}  // namespace kestrel
