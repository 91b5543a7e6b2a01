/*
 * Moves the transform's local height along a sine wave whose phase advances once per physics step
 * while h or v is non-zero. Each wrap of the phase plays a random footstep.
 */
#include "player/Headbobber.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kTwoPi = 6.2831855f;
}

void Headbobber::describe(TypeBuilder<Headbobber>& t) {
  t.Base<Behaviour>();
  t.Field("footsteps", &Headbobber::footsteps);
  t.Field("timer", &Headbobber::timer);
  t.Field("bobbingSpeed", &Headbobber::bobbingSpeed);
  t.Field("bobbingAmount", &Headbobber::bobbingAmount);
  t.Field("midpoint", &Headbobber::midpoint);
  t.Field("h", &Headbobber::h);
  t.Field("v", &Headbobber::v);
}

void Headbobber::Awake() { source = GetComponent<AudioSource>(); }

void Headbobber::FixedUpdate() {
  float height = midpoint;
  if (h == 0 && v == 0) {
    // Resetting the phase makes the next walk start its bob from the midpoint.
    timer = 0;
  } else {
    const float s = std::sin(timer);
    timer += bobbingSpeed;
    if (timer > kTwoPi) {
      // Subtracting a full turn keeps the overshoot. At 0.18 per step from 0, the 35th step
      // reaches 6.3, plays a footstep and carries about 0.017 over.
      timer -= kTwoPi;
      Log::Info("F steps");
      PlayFootstep();
    }
    // The axis sum is capped at 1, so h = 1 with v = 1 bobs no higher than h = 1 alone.
    if (s != 0) height = midpoint + s * bobbingAmount * std::clamp(std::abs(h) + std::abs(v), 0.f, 1.f);
  }
  transform().localPosition.y = height;
}

void Headbobber::PlayFootstep() {
  if (footsteps.empty() || !source) return;
  const int i = Random::Range(0, int(footsteps.size()));
  const float volume = Random::Range(0.1f, 0.3f);
  source->PlayOneShot(footsteps[std::size_t(i)], volume);
}

}  // namespace kestrel
