/*
 * Answers time queries from the clock bound last, or from a static default one while none is
 * bound. Inside a fixed step, time() and deltaTime() give the fixed values, so game code can ask
 * the same question in either kind of update.
 */
#include "platform/Time.h"

#include <algorithm>

namespace kestrel {

namespace {
Clock* g_clock = nullptr;
Clock& Fallback() {
  static Clock clock;
  return clock;
}
}  // namespace

float Time::time() { return float(Current().inFixedStep ? Current().fixedTime : Current().time); }
float Time::deltaTime() {
  const Clock& c = Current();
  return float(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledTime() { return float(Current().unscaledTime); }
float Time::unscaledDeltaTime() { return float(Current().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return float(Current().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return float(Current().fixedDeltaTime); }
// A step of zero or less would stall the frame in an endless fixed-step loop.
void Time::setFixedDeltaTime(float seconds) { Current().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return float(Current().timeScale); }
void Time::setTimeScale(float scale) { Current().timeScale = std::max(scale, 0.f); }
long Time::frameCount() { return Current().frameCount; }
// Keeps the pointer without owning it: the clock must outlive its binding, and binding null goes
// back to the fallback.
void Time::Bind(Clock* clock) { g_clock = clock; }
Clock& Time::Current() { return g_clock ? *g_clock : Fallback(); }

}  // namespace kestrel
