#include "platform/Mathf.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace kestrel {

namespace {

// A fixed permutation of 0..255, so that the noise is the same in every run.
constexpr std::array<std::uint8_t, 256> kPermutation = [] {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[std::size_t(i)] = std::uint8_t(i);
  std::uint32_t state = 0x2545F491u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    const int j = int((state >> 8) % std::uint32_t(i + 1));
    std::swap(p[std::size_t(i)], p[std::size_t(j)]);
  }
  return p;
}();

int Hash(int x, int y) { return kPermutation[std::size_t((kPermutation[std::size_t(x & 255)] + y) & 255)]; }

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The dot product of the corner's gradient (one of eight directions) with the offset to it.
float Gradient(int hash, float dx, float dy) {
  switch (hash & 7) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return dx;
    case 5: return -dx;
    case 6: return dy;
    default: return -dy;
  }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float PerlinNoise(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = int(fx), yi = int(fy);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const float bottom = Lerp(Gradient(Hash(xi, yi), dx, dy), Gradient(Hash(xi + 1, yi), dx - 1, dy), u);
  const float top = Lerp(Gradient(Hash(xi, yi + 1), dx, dy - 1), Gradient(Hash(xi + 1, yi + 1), dx - 1, dy - 1), u);
  // The raw noise lies within about -1..1.
  return Clamp01((Lerp(bottom, top, v) + 1) * 0.5f);
}

std::string FixedText(double value, int decimals) {
  char text[400];  // the longest double in fixed form, with room for the decimals asked
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return {};
  return std::string(text, written.ptr);
}

}  // namespace kestrel
