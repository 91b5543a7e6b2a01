/*
 * Keeps parameters by name and turns changes of bools and ints into timed events. A setter stores
 * the value, then StartEvents schedules the events waiting on that name, each with a condition
 * from Holds. That condition reads the parameter back, so the store has to come first. Floats
 * start no events.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/TypeRegistry.h"

namespace kestrel {

void Animator::describe(TypeBuilder<Animator>& t) {
  t.Base<Behaviour>();
  t.Field("speed", &Animator::speed);
  t.Field("events", &Animator::events);
  t.Method("SetTrigger", &Animator::SetTrigger);
  t.Method("ResetTrigger", &Animator::ResetTrigger);
  t.Method("Play", &Animator::Play);
}

template <class V>
static V Read(const NamedValues<V>& values, std::string_view name) {
  const V* found = values.Find(name);
  return found ? *found : V{};
}

// A parameter never set reads as false or 0, so setting it to that is no change.
void Animator::SetBool(std::string_view name, bool value) {
  bool& slot = bools_.At(name);
  const bool changed = value != slot;
  slot = value;
  if (changed) StartEvents(name, Kind::Bool, value);
}

bool Animator::GetBool(std::string_view name) const { return Read(bools_, name); }

void Animator::SetInteger(std::string_view name, int value) {
  int& slot = ints_.At(name);
  const bool changed = value != slot;
  slot = value;
  if (changed) StartEvents(name, Kind::Int, value);
}

int Animator::GetInteger(std::string_view name) const { return Read(ints_, name); }

// Clears the velocity too, so a damped move that follows starts from rest.
void Animator::SetFloat(std::string_view name, float value) { floats_.At(name) = {value, 0}; }

// The critically damped spring of game programming (smooth damp): no overshoot, and the
// velocity carries over between calls.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (dampTime <= 0) return SetFloat(name, value);
  if (!(deltaTime > 0)) return;
  Float& slot = floats_.At(name);
  float& current = slot.value;
  float& velocity = slot.velocity;
  const float omega = 2.f / dampTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x). From 0 at rest toward 1, with dampTime 1 and deltaTime 0.5, x is 1 and
  // decay about 0.368; change and temp are both -1, so next is about 0.263.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - value;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float next = value + (change + temp) * decay;
  // The step has passed the target. Stopping there drops the velocity as well, or it would carry
  // into the next call.
  if ((value - current > 0) == (next > value)) {
    next = value;
    velocity = 0;
  }
  current = next;
}

float Animator::GetFloat(std::string_view name) const {
  const Float* found = floats_.Find(name);
  return found ? found->value : 0.f;
}

// Does not look for a change as SetBool does: setting a trigger that is already set starts its
// events again.
void Animator::SetTrigger(const std::string& name) {
  bools_.At(name) = true;
  StartEvents(name, Kind::Bool, 1);
}

void Animator::ResetTrigger(const std::string& name) { bools_.At(name) = false; }

void Animator::Play(const std::string& state) { state_ = state; }

void Animator::OnEnable() { AnimationEvent::ScheduleOnEnable(*this, events, pending_); }

void Animator::OnDisable() { StopAllCoroutines(); }

// A bool's event without a value waits for true; an int's, for any change.
void Animator::StartEvents(std::string_view name, Kind kind, int value) {
  if (!isActiveAndEnabled()) return;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& e = events[i];
    if (e.when.empty() || e.when != name) continue;
    // An event with a value needs an exact match: one for 3 is skipped when the int becomes 2.
    if (e.hasValue ? e.value != value : kind == Kind::Bool && value == 0) continue;
    AnimationEvent::Schedule(*this, events, i, pending_, Holds(e, kind), e.repeat);
  }
}

// An int event without a value gets a condition that always holds, as any change may start it.
std::function<bool()> Animator::Holds(const AnimationEvent& e, Kind kind) {
  if (kind == Kind::Bool)
    return [this, name = e.when, value = !e.hasValue || e.value != 0] { return GetBool(name) == value; };
  if (!e.hasValue) return [] { return true; };
  return [this, name = e.when, value = e.value] { return GetInteger(name) == value; };
}

}  // namespace kestrel
