#include "platform/AnimationEvent.h"

#include "platform/Behaviour.h"
#include "platform/Time.h"

namespace kestrel {

// "value" also records that it was given, which is what tells "changes to 2" from "changes".
static StructField<AnimationEvent> ValueField() {
  auto read = [](AnimationEvent& e, const Json& v, LoadContext& ctx) {
    e.hasValue = true;
    return FieldCodec<int>::Read(v, e.value, ctx);
  };
  auto copy = [](AnimationEvent& dst, const AnimationEvent& src, const Remap&) {
    dst.value = src.value;
    dst.hasValue = src.hasValue;
  };
  return {"value", read, copy};
}

const std::vector<StructField<AnimationEvent>>& AnimationEvent::Fields() {
  static const std::vector<StructField<AnimationEvent>> fields = {
      MakeStructField("when", &AnimationEvent::when),   ValueField(),
      MakeStructField("clip", &AnimationEvent::clip),   MakeStructField("onEnable", &AnimationEvent::onEnable),
      MakeStructField("delay", &AnimationEvent::delay), MakeStructField("repeat", &AnimationEvent::repeat),
      MakeStructField("call", &AnimationEvent::call),
  };
  return fields;
}

void AnimationEvent::Schedule(Behaviour& owner, const std::vector<AnimationEvent>& events, std::size_t index,
                              std::vector<CoroutineHandle>& pending, std::function<bool()> holds, double repeat) {
  if (index >= events.size()) return;
  if (pending.size() < events.size()) pending.resize(events.size());
  const AnimationEvent& e = events[index];
  owner.StopCoroutine(pending[index]);
  pending[index] = owner.StartCoroutine(Run(e.call, e.delay, repeat, std::move(holds)));
}

void AnimationEvent::ScheduleOnEnable(Behaviour& owner, const std::vector<AnimationEvent>& events,
                                      std::vector<CoroutineHandle>& pending) {
  auto always = [] { return true; };
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i].onEnable) Schedule(owner, events, i, pending, always, events[i].repeat);
}

// Repeats keep to their cadence: each wait runs to the next due time, so the part of a frame
// by which one call came late is not added to the next.
Task AnimationEvent::Run(Binding call, double delay, double repeat, std::function<bool()> holds) {
  double due = Time::Current().time + delay;
  co_await WaitForSeconds{delay};
  while (holds()) {
    call.Call();
    if (repeat <= 0) co_return;
    due += repeat;
    co_await WaitForSeconds{due - Time::Current().time};
  }
}

}  // namespace kestrel
