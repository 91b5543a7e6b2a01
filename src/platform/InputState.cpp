/*
 * Stamps each button edge with the frame count at which it was set and compares that stamp with
 * the current count on every query, so nothing has to be cleared between frames. A press creates
 * the name's entry; queries and releases of an unknown name create none.
 */
#include "platform/InputState.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace kestrel {

void ButtonTable::Press(const std::string& name) {
  State& s = states_.At(name);
  if (s.held) return;
  s.held = true;
  s.downFrame = Time::frameCount();
}

void ButtonTable::Release(const std::string& name) {
  State* s = states_.Find(name);
  if (!s || !s->held) return;
  s->held = false;
  s->upFrame = Time::frameCount();
}

bool ButtonTable::Held(const std::string& name) const {
  const State* s = Find(name);
  return s && s->held;
}

bool ButtonTable::Down(const std::string& name) const {
  const State* s = Find(name);
  // A press stamped at count 7 reads as down only while the count is 8. The initial -2 matches no
  // count from 0 up.
  return s && s->downFrame == Time::frameCount() - 1;
}

bool ButtonTable::Up(const std::string& name) const {
  const State* s = Find(name);
  return s && s->upFrame == Time::frameCount() - 1;
}

const ButtonTable::State* ButtonTable::Find(const std::string& name) const { return states_.Find(name); }

InputState& InputState::Current() { return Engine::Current().Module<InputState>(); }

float InputState::Axis(const std::string& name) const {
  const float* value = axes_.Find(name);
  return value ? *value : 0.f;
}

void InputState::SetAxis(const std::string& name, float value) { axes_.At(name) = std::isfinite(value) ? value : 0.f; }

}  // namespace kestrel
