#pragma once
#include <cstdint>
#include <random>

namespace kestrel {

// The one seeded random source of the engine.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();

 private:
  std::mt19937_64 gen_;
};

// Static facade over the current engine's source.
class Random {
 public:
  // Upper bound excluded; an empty range gives the lower bound.
  static int Range(int minInclusive, int maxExclusive);
  // Both bounds included.
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static void Bind(RandomSource* source);
  static RandomSource& Current();
};

}  // namespace kestrel
