#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Binding.h"
#include "platform/FieldCodec.h"
#include "platform/Task.h"

namespace kestrel {

class Behaviour;

// A call that an animation makes at a moment of its playing, from scene data. It is how the
// animation-driven calls of the game run ("1.2 s after the death animation starts, call
// TriggerDeathSFX on this object"). One of three things starts it:
//
//   on an Animator, a parameter:
//     {"when": "isDie", "delay": 1.2, "call": BINDING}
//         the bool "isDie" turns true, or the trigger "isDie" is set;
//     {"when": "isOn", "value": 0, "delay": 0, "call": BINDING}
//         the bool "isOn" turns false (a page that slides away); "value": 1 is the same as none;
//     {"when": "weapon", "value": 2, "delay": 0, "call": BINDING}
//         the int "weapon" changes to 2 (without "value": changes at all);
//   on an Animation, a clip:
//     {"clip": "thumperfire_1", "delay": 0.3, "call": BINDING}
//         the clip is played; a looping clip calls again every clip length;
//   on either, the enabling of the component on an active object:
//     {"onEnable": true, "delay": 2, "call": BINDING}
//
// BINDING is {"target": id, "component": Type, "method": Name, "arg": value}. The call comes
// `delay` seconds of scaled time later (a delay of 0: in the next frame) and again every
// `repeat` seconds when that is above 0 (a looping fire animation that calls on each shot).
// A call is made only while its cause holds: the bool still at its value or the trigger not reset,
// the int still at `value`, the clip still the current one (not stopped or replaced by
// another). Starting the same event again replaces its pending call, and disabling the
// component or deactivating its object drops them all.
struct AnimationEvent {
  std::string when;
  int value = 0;
  bool hasValue = false;  // set when scene data gives "value"
  std::string clip;
  bool onEnable = false;
  float delay = 0;
  float repeat = 0;
  Binding call;

  static const std::vector<StructField<AnimationEvent>>& Fields();

  // Starts the call of events[index] on `owner` (replacing its pending one in `pending`, which
  // holds one handle per event). `holds` says whether the cause still holds; `repeat` above 0
  // calls again at that interval.
  static void Schedule(Behaviour& owner, const std::vector<AnimationEvent>& events, std::size_t index,
                       std::vector<CoroutineHandle>& pending, std::function<bool()> holds, double repeat);
  // Starts the calls of the events marked onEnable.
  static void ScheduleOnEnable(Behaviour& owner, const std::vector<AnimationEvent>& events,
                               std::vector<CoroutineHandle>& pending);

 private:
  static Task Run(Binding call, double delay, double repeat, std::function<bool()> holds);
};

}  // namespace kestrel
