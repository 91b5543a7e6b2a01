/*
 * Hands out a reference into the settings module of whichever engine is current at the call, so a
 * kept reference stays with that engine.
 */
#include "platform/RenderSettings.h"

#include "platform/Engine.h"

namespace kestrel {

float SkyMaterial::GetFloat(std::string_view name) const {
  const float* value = floats_.Find(name);
  return value ? *value : 0.f;
}

void SkyMaterial::SetFloat(std::string_view name, float value) { floats_.At(name) = value; }

SkyMaterial& RenderSettings::skybox() { return Engine::Current().Module<RenderSettings>().skybox_; }

}  // namespace kestrel
