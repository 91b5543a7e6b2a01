/*
 * Sets the light's intensity each frame from the curve, read at the elapsed share of the cycle.
 * `cycleStart_` is reset on every enable, so a light switched on again begins at the start of its
 * curve.
 */
#include "extras/LightBehaviorAuto.h"

#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void LightBehaviorAuto::describe(TypeBuilder<LightBehaviorAuto>& t) {
  t.Base<Behaviour>();
  t.Field("LightCurve", &LightBehaviorAuto::LightCurve);
  t.Field("GraphScaleX", &LightBehaviorAuto::GraphScaleX);
  t.Field("GraphScaleY", &LightBehaviorAuto::GraphScaleY);
}

void LightBehaviorAuto::Start() { light_ = GetComponent<Light>(); }

void LightBehaviorAuto::OnEnable() { cycleStart_ = Time::time(); }

// A cycle of no length or a divisor of 0 gives no intensity to set.
void LightBehaviorAuto::Update() {
  const float t = Time::time() - cycleStart_;
  if (t > GraphScaleX) cycleStart_ = Time::time();
  if (!light_ || !LightCurve || GraphScaleX <= 0 || GraphScaleY == 0) return;
  // With GraphScaleX 2 and GraphScaleY 4, half a second in, the curve is read at 0.25 and its
  // value divided by 4.
  light_->intensity = LightCurve->Evaluate(t / GraphScaleX) / GraphScaleY;
}

}  // namespace kestrel
