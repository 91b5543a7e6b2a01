#pragma once
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Light;

// Drives the intensity of the light on its object along a curve, one cycle every `GraphScaleX`
// seconds of scaled time, divided by `GraphScaleY`. A cycle restarts once its time has passed;
// that frame still reads the curve past its end.
class LightBehaviorAuto : public Behaviour {
 public:
  static void describe(TypeBuilder<LightBehaviorAuto>& t);

  CurveRef LightCurve;
  float GraphScaleX = 1;
  float GraphScaleY = 1;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  Ref<Light> light_;
  float cycleStart_ = 0;
};

}  // namespace kestrel
