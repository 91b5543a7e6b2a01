/*
 * Keeps the player's chosen pitch and the recoil as separate values and joins them only when
 * writing the rotation. The kick can therefore fade without shifting the aim underneath.
 */
#include "platform/kits/LookController.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/WeaponKitHooks.h"

namespace kestrel {

namespace {

// Euler degrees as -180..180.
float Signed(float degrees) {
  // A pitch of 350 becomes -10; left as 350 it would be clamped to `maxPitch` and the view would
  // snap down.
  degrees = std::fmod(degrees, 360.f);
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

}  // namespace

void LookController::describe(TypeBuilder<LookController>& t) {
  t.Base<Behaviour>();
  t.Field("sensitivity", &LookController::sensitivity);
  t.Field("minPitch", &LookController::minPitch);
  t.Field("maxPitch", &LookController::maxPitch);
  t.Field("recoilScale", &LookController::recoilScale);
  t.Field("maxRecoil", &LookController::maxRecoil);
  t.Field("recoilRecovery", &LookController::recoilRecovery);
  t.Method("dorecoil", &LookController::dorecoil);
}

void LookController::Awake() {
  glm::vec3 euler = transform().localEulerAngles();
  pitch_ = Signed(euler.x);
  yaw_ = euler.y;
  roll_ = euler.z;
}

void LookController::Update() {
  if (WeaponKitHooks::Get().Paused()) return;
  pitch_ = std::clamp(pitch_ - TouchInput::GetAxis("Mouse Y") * sensitivity, minPitch, maxPitch);
  // Settles in a straight line: a full kick of 15 at 30 per second is gone in half a second. A
  // pause holds it.
  recoil_ = std::max(0.f, recoil_ - recoilRecovery * Time::deltaTime());
  Apply();
}

void LookController::dorecoil(float amount) {
  if (!(amount > 0)) return;
  recoil_ = std::min(maxRecoil, recoil_ + amount * recoilScale);
  Apply();
}

void LookController::Apply() {
  // Recoil only lowers the value, so only the lower limit is needed: -65 with a kick of 10 shows
  // as -70.
  transform().SetLocalEulerAngles({std::max(minPitch, pitch_ - recoil_), yaw_, roll_});
}

}  // namespace kestrel
