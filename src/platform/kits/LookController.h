#pragma once
#include "platform/Behaviour.h"

namespace kestrel {

// The first-person view's up-and-down look, on the view camera: "Mouse Y" times `sensitivity`
// degrees per frame, within the pitch limits, plus a kick upwards that settles back.
class LookController : public Behaviour {
 public:
  static void describe(TypeBuilder<LookController>& t);

  float sensitivity = 2;
  float minPitch = -70;  // degrees; negative looks up
  float maxPitch = 70;
  float recoilScale = 0.5f;     // degrees of kick per unit of a "dorecoil" amount
  float maxRecoil = 15;         // degrees
  float recoilRecovery = 30;    // degrees per second

  void Awake() override;
  void Update() override;
  // Kicks the view up by `amount` times `recoilScale` degrees (at most `maxRecoil` in all).
  void dorecoil(float amount);
  float pitch() const { return pitch_ - recoil_; }

 private:
  void Apply();

  float pitch_ = 0;
  float recoil_ = 0;
  float yaw_ = 0;
  float roll_ = 0;
};

}  // namespace kestrel
