#pragma once
#include "platform/Ref.h"
#include "platform/Task.h"

namespace kestrel {

class SoundHandlerScript;
class Text;

enum class CoinStepDirection { Up, Down };

// The coin label animation of every count-up and count-down: every 0.05 seconds of real time
// (so it runs while the game is paused) the label's number moves by a tenth of `amount` and the
// coin cue plays, until the steps add up to at least the amount. The label is a display only;
// callers settle the stored balance themselves.
//
// Amounts of 0 or below take no step. An amount from 1 to 9 steps by 1, so it still ends, with
// the label moved by exactly the amount. A missing label or sound manager skips only its part
// of each step; a label that is not a whole number is logged and ends the animation.
Task CoinLabelSteps(int amount, Ref<Text> label, Ref<SoundHandlerScript> sound, CoinStepDirection direction);

}  // namespace kestrel
