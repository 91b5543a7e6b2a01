#pragma once
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace kestrel {

class Light;

// Flickers the light on its object between two intensities, smoothly over scaled time and
// differently for each light (a random offset into the noise, chosen once).
class Lightflicker : public Behaviour {
 public:
  static void describe(TypeBuilder<Lightflicker>& t);

  float minFlickerIntensity = 0.5f;
  float maxFlickerIntensity = 2.5f;

  void Start() override;
  void Update() override;

 private:
  Ref<Light> light_;
  float offset_ = 0;
};

}  // namespace kestrel
