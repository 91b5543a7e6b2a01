/*
 * Keeps effects with their start times and prunes only when one is added, so a reader can still
 * meet expired entries.
 */
#include "platform/VisualEffects.h"

#include <algorithm>

#include "platform/Time.h"

namespace kestrel {

double VisualEffects::DurationOf(EffectKind kind) {
  return kind == EffectKind::Blast ? kBlastSeconds : kFlashSeconds;
}

void VisualEffects::Add(EffectKind kind, const glm::vec3& position, float radius) {
  const double now = Time::Current().realtimeSinceStartup;
  // An Add at 1.07 drops a flash started at 1.00, but keeps a blast from then.
  std::erase_if(effects_, [now](const VisualEffect& e) { return now - e.startedAt > DurationOf(e.kind); });
  effects_.push_back({kind, position, radius, now});
}

}  // namespace kestrel
