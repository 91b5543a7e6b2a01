#pragma once
#include <map>
#include <string>

#include "platform/EngineModule.h"

namespace kestrel {

// The scene's sky material: named float properties ("_Rotation", in degrees) that a front end
// may read when it draws the sky. An unset property reads as 0.
class SkyMaterial {
 public:
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value);

 private:
  std::map<std::string, float> floats_;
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
