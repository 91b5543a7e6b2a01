/*
 * Yaws the player's body once a frame, either by the mouse or towards the ladder through
 * TurnTowards; a pause holds both.
 */
#include "platform/kits/BodyTurnController.h"

#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "platform/kits/Aim.h"
#include "platform/kits/WeaponKitHooks.h"

namespace kestrel {

void BodyTurnController::describe(TypeBuilder<BodyTurnController>& t) {
  t.Base<Behaviour>();
  t.Field("normalSensitivity", &BodyTurnController::normalSensitivity);
  t.Field("climbing", &BodyTurnController::climbing);
  t.Field("ladderforward", &BodyTurnController::ladderforward);
  t.Field("climbTurnSpeed", &BodyTurnController::climbTurnSpeed);
}

void BodyTurnController::Update() {
  if (WeaponKitHooks::Get().Paused()) return;
  // Climbing speed is per second, so 180 over a 0.02 s frame allows 3.6 degrees; the mouse axis is
  // applied unscaled.
  if (climbing)
    TurnTowards(transform(), ladderforward, climbTurnSpeed * Time::deltaTime());
  else
    transform().Rotate({0, TouchInput::GetAxis("Mouse X") * normalSensitivity, 0}, true);
}

}  // namespace kestrel
