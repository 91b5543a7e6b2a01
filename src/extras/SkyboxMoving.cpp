/*
 * Sets the sky's angle from the total time rather than step by step, so the value written is not
 * wrapped at 360.
 */
#include "extras/SkyboxMoving.h"

#include "platform/RenderSettings.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void SkyboxMoving::describe(TypeBuilder<SkyboxMoving>& t) {
  t.Base<Behaviour>();
  t.Field("skyboxspped", &SkyboxMoving::skyboxspped);
}

void SkyboxMoving::Update() { RenderSettings::skybox().SetFloat("_Rotation", Time::time() * skyboxspped); }

}  // namespace kestrel
