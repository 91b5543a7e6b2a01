#pragma once
#include "core/SoundHandlerScript.h"

namespace kestrel {

// Plays one cue of the sound manager; without a sound manager nothing is heard.
template <class... Params, class... Args>
void PlayCue(void (SoundHandlerScript::*cue)(Params...), Args... args) {
  if (SoundHandlerScript* sound = SoundHandlerScript::Insatnce.get()) (sound->*cue)(args...);
}

}  // namespace kestrel
