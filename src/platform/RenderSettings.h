#pragma once
#include <string_view>

#include "platform/EngineModule.h"
#include "platform/NamedValues.h"

namespace kestrel {

// The scene's sky material: named float properties ("_Rotation", in degrees) that a front end
// may read when it draws the sky. An unset property reads as 0.
class SkyMaterial {
 public:
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);

 private:
  NamedValues<float> floats_;
};

// What the current scene is drawn with, on the engine.
class RenderSettings : public EngineModule {
 public:
  // The sky of the current engine.
  static SkyMaterial& skybox();

 private:
  SkyMaterial skybox_;
};

}  // namespace kestrel
