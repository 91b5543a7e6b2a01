#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/EngineModule.h"

namespace kestrel {

enum class EffectKind { MuzzleFlash, Blast };

// A short-lived sight with no effect on the game: a shot's flash at the view, a blast where it
// went off. Front ends that draw the world show them; a headless run only keeps the last few.
struct VisualEffect {
  EffectKind kind = EffectKind::MuzzleFlash;
  glm::vec3 position{0.f};
  float radius = 0.f;
  double startedAt = 0;  // real time since start-up
};

// The recent visual effects, on the engine.
class VisualEffects : public EngineModule {
 public:
  // How long an effect is shown, in real seconds.
  static constexpr double kFlashSeconds = 0.06;
  static constexpr double kBlastSeconds = 0.5;

  // A new effect at the current real time; effects older than their showing time are dropped.
  void Add(EffectKind kind, const glm::vec3& position, float radius);
  // The effects that are still showing.
  const std::vector<VisualEffect>& effects() const { return effects_; }
  static double DurationOf(EffectKind kind);

 private:
  std::vector<VisualEffect> effects_;
};

}  // namespace kestrel
