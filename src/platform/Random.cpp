/*
 * Draws numbers from the bound source or, when none is bound, from a shared fallback with the
 * default seed. A draw advances the generator, so adding or reordering calls changes the results
 * that follow.
 */
#include "platform/Random.h"

namespace kestrel {

namespace {
RandomSource* g_source = nullptr;
RandomSource& Fallback() {
  static RandomSource source;
  return source;
}
}  // namespace

int RandomSource::Range(int minInclusive, int maxExclusive) {
  // Returning early draws nothing and keeps maxExclusive - 1 from dropping below the minimum.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  float t = std::uniform_real_distribution<float>(0.f, 1.f)(gen_);
  // With bounds 2 and 10, t = 0.25 gives 4.
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float RandomSource::Value() { return Range(0.f, 1.f); }

int Random::Range(int minInclusive, int maxExclusive) { return Current().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Current().Range(minInclusive, maxInclusive); }
float Random::value() { return Current().Value(); }
void Random::Bind(RandomSource* source) { g_source = source; }
RandomSource& Random::Current() { return g_source ? *g_source : Fallback(); }

}  // namespace kestrel
