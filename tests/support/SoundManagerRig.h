#pragma once
#include <string>

#include "platform/Assets.h"

namespace kestrel {
class AudioSource;
class Engine;
class SoundHandlerScript;
}  // namespace kestrel

namespace kestrel::testing {

// The sound manager as the menu brings it: a root with its effects and background sources, whose
// clips a test makes by name, half a second each.
struct SoundManagerRig {
  explicit SoundManagerRig(Engine& engine);
  ClipRef Clip(const std::string& name);

  Engine& engine;
  SoundHandlerScript* sound = nullptr;
  AudioSource* music = nullptr;
};

}  // namespace kestrel::testing
