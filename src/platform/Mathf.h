#pragma once
#include <algorithm>
#include <cmath>
#include <string>

namespace kestrel {

// Clamped to 0..1; a value that is not a number counts as 0.
inline float Clamp01(float value) { return std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f); }

// Smooth gradient noise over the plane, in 0..1: nearby points give nearby values, and the same
// point always gives the same value.
float PerlinNoise(float x, float y);

// The value with the given number of decimals, as printf's "%.Nf" writes it (the standard's fixed
// form says so), without parsing a format on every call.
std::string FixedText(double value, int decimals);

}  // namespace kestrel
