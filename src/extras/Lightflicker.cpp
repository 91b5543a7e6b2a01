/*
 * Moves the light's intensity along a line through Perlin noise: the offset drawn in Start picks
 * the line, and the clock moves along it.
 */
#include "extras/Lightflicker.h"

#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

namespace {
constexpr float kOffsetRange = 6;
}  // namespace

void Lightflicker::describe(TypeBuilder<Lightflicker>& t) {
  t.Base<Behaviour>();
  t.Field("minFlickerIntensity", &Lightflicker::minFlickerIntensity);
  t.Field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
}

void Lightflicker::Start() {
  offset_ = Random::Range(0.f, kOffsetRange);
  light_ = GetComponent<Light>();
}

void Lightflicker::Update() {
  if (!light_) return;
  const float noise = PerlinNoise(offset_, Time::time());
  // Noise 0 gives the minimum and 1 the maximum; with the defaults, noise 0.25 gives 0.5 + 2 *
  // 0.25 = 1.
  light_->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * noise;
}

}  // namespace kestrel
