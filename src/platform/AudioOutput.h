#pragma once
#include <functional>
#include "platform/Mathf.h"
#include <string>

#include "platform/EngineModule.h"
#include "platform/History.h"

namespace kestrel {

// One sound started by a source.
struct AudioPlay {
  std::string object;  // the source's object: name and tag
  std::string tag;
  std::string clip;
  float volume = 1;  // the source's volume, times the scale of a one-shot
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  bool mute = false;
  float listenerVolume = 1;  // the global volume when it started
  double time = 0;           // scaled game time of the start

  // What reaches the ear: 0 when muted.
  float heardVolume() const { return mute ? 0.f : volume * listenerVolume; }
};

// Where the sounds of one engine go, and the global listener volume. This headless output
// keeps the latest plays in order and tells an optional observer, so the program can print what a
// player would hear; only starts are reported (a looping sound once, when it starts).
class AudioOutput : public EngineModule {
 public:
  std::function<void(const AudioPlay&)> onPlay;

  // The output of the current engine.
  static AudioOutput& Current();
  // Within 0..1; a value that is not a number counts as 0.

  void Record(AudioPlay play);
  const History<AudioPlay>& plays() const { return plays_; }
  void Clear() { plays_.clear(); }

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume) { listenerVolume_ = Clamp01(volume); }

 private:
  History<AudioPlay> plays_;
  float listenerVolume_ = 1;
};

}  // namespace kestrel
