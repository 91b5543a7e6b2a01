#include "platform/RenderSettings.h"

#include "platform/Engine.h"

namespace kestrel {

float SkyMaterial::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

void SkyMaterial::SetFloat(const std::string& name, float value) { floats_[name] = value; }

SkyMaterial& RenderSettings::skybox() { return Engine::Current().Module<RenderSettings>().skybox_; }

}  // namespace kestrel
