#pragma once
#include "platform/Assets.h"
#include "platform/Behaviour.h"

namespace kestrel {

// A player of audio clips on an object. Only an enabled source on an active object plays;
// disabling it or its object stops it. A sound lasts its clip's length in scaled game time
// (a looping one until stopped), so a paused game holds it; the pitch is passed to the output
// and does not change the length.
class AudioSource : public Behaviour {
 public:
  static void describe(TypeBuilder<AudioSource>& t);

  ClipRef clip;
  float pitch = 1;
  bool loop = false;
  // Plays `clip` each time the source is enabled.
  bool playOnAwake = true;
  // A muted source plays on, silently.
  bool mute = false;

  float volume() const { return volume_; }
  // Kept within 0..1.
  void SetVolume(float volume);

  // Starts `clip` from its beginning (and ends a pause).
  void Play();
  // Plays another clip over whatever plays, without changing `clip`.
  void PlayOneShot(ClipRef oneShot, float volumeScale = 1);
  // Ends every sound of the source.
  void Stop();
  void Pause();
  void UnPause();
  // Whether a sound of the source is still going (false while paused).
  bool isPlaying() const;
  // Seconds into `clip` while it plays, else 0.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  double Now() const;
  double SourceTime() const;
  bool ClipGoing() const;
  void Announce(const AudioClip& played, float volume, bool oneShot);

  float volume_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  // Source time runs with scaled time except while paused: scaled time minus offset_.
  double offset_ = 0;
  double pausedAt_ = 0;
  double start_ = 0;         // source time when `clip` started
  double oneShotsEnd_ = -1;  // source time when the last one-shot ends
};

}  // namespace kestrel
