#include "platform/InputState.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace kestrel {

void ButtonTable::Press(const std::string& name) {
  State& s = states_[name];
  if (s.held) return;
  s.held = true;
  s.downFrame = Time::frameCount();
}

void ButtonTable::Release(const std::string& name) {
  auto it = states_.find(name);
  if (it == states_.end() || !it->second.held) return;
  it->second.held = false;
  it->second.upFrame = Time::frameCount();
}

bool ButtonTable::Held(const std::string& name) const {
  const State* s = Find(name);
  return s && s->held;
}

bool ButtonTable::Down(const std::string& name) const {
  const State* s = Find(name);
  return s && s->downFrame == Time::frameCount() - 1;
}

bool ButtonTable::Up(const std::string& name) const {
  const State* s = Find(name);
  return s && s->upFrame == Time::frameCount() - 1;
}

const ButtonTable::State* ButtonTable::Find(const std::string& name) const {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : &it->second;
}

InputState& InputState::Current() { return Engine::Current().Module<InputState>(); }

float InputState::Axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

void InputState::SetAxis(const std::string& name, float value) { axes_[name] = std::isfinite(value) ? value : 0.f; }

}  // namespace kestrel
