/*
 * Counts a coin label up or down as a coroutine, waiting before each step and then moving the
 * number and playing the cue.
 */
#include "core/CoinLabelSteps.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/SoundHandlerScript.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace kestrel {

namespace {

constexpr double kStepSeconds = 0.05;

// Moves the label's number; false (logged) when the label does not hold a whole number.
bool MoveLabel(Text& label, int by) {
  const std::string& text = label.text();
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    Log::Error("Coin label '" + text + "' is not a whole number; its count stops");
    return false;
  }
  // Added as long long, since a label near the int limit would overflow; a result beyond int fails
  // the next parse and ends the count.
  label.SetText(std::to_string(static_cast<long long>(value) + by));
  return true;
}

}  // namespace

Task CoinLabelSteps(int amount, Ref<Text> label, Ref<SoundHandlerScript> sound, CoinStepDirection direction) {
  const int step = std::max(amount / 10, 1);
  const int move = direction == CoinStepDirection::Up ? step : -step;
  // An amount of 25 steps by 2 and takes 13 steps, so the label moves by 26.
  for (long long shown = 0; shown < amount; shown += step) {
    co_await WaitForSecondsRealtime{kStepSeconds};
    if (label && !MoveLabel(*label, move)) co_return;
    if (sound) sound->CoinsAdOnSFX();
  }
}

}  // namespace kestrel
