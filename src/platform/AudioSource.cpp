/*
 * Plays clips by bookkeeping alone: a start is reported to the AudioOutput, and whether a sound
 * still goes is worked out from times when asked. Those times are in source time, which stands
 * still during a pause, so clip and one-shots both resume where they were. Nothing resets playing_
 * when a clip runs out; ClipGoing compares the elapsed time with the length.
 */
#include "platform/AudioSource.h"
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioOutput.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.Base<Behaviour>();
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume, &AudioSource::SetVolume);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("mute", &AudioSource::mute);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::SetVolume(float volume) { volume_ = Clamp01(volume); }

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // Must come before SourceTime, which would otherwise give the frozen time of the pause as the
  // start.
  UnPause();
  playing_ = true;
  start_ = SourceTime();
  Announce(*clip, volume_, false);
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // A shorter one-shot must not cut a longer one: at 10 a 3-second clip ends at 13, and a 1-second
  // clip at 11 leaves that end in place.
  oneShotsEnd_ = std::max(oneShotsEnd_, SourceTime() + oneShot->length);
  Announce(*oneShot, volume_ * volumeScale, true);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  oneShotsEnd_ = -1;
}

void AudioSource::Pause() {
  if (paused_) return;
  // Read before paused_ is set, since SourceTime then returns pausedAt_ itself.
  pausedAt_ = SourceTime();
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  // Paused at source time 5 and resumed at game time 8, the offset becomes 3 and source time goes
  // on from 5.
  offset_ = Now() - pausedAt_;
  paused_ = false;
}

bool AudioSource::isPlaying() const { return !paused_ && (ClipGoing() || SourceTime() < oneShotsEnd_); }

float AudioSource::time() const {
  if (!ClipGoing()) return 0;
  const double position = SourceTime() - start_;
  // ClipGoing lets a loop through only with a length above 0, so fmod never divides by zero.
  return float(loop ? std::fmod(position, double(clip->length)) : position);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Now() const { return Time::Current().time; }

double AudioSource::SourceTime() const { return paused_ ? pausedAt_ : Now() - offset_; }

// `clip` counts as going until its length has passed; a looping clip of no length does not loop.
bool AudioSource::ClipGoing() const {
  if (!playing_ || !clip) return false;
  if (loop) return clip->length > 0;
  return SourceTime() - start_ < clip->length;
}

void AudioSource::Announce(const AudioClip& played, float volume, bool oneShot) {
  AudioOutput& output = AudioOutput::Current();
  AudioPlay play;
  play.object = gameObject().name;
  play.tag = gameObject().tag();
  play.clip = played.name;
  play.volume = Clamp01(volume);
  play.pitch = pitch;
  play.loop = loop && !oneShot;
  play.oneShot = oneShot;
  play.mute = mute;
  play.listenerVolume = output.listenerVolume();
  play.time = Now();
  output.Record(std::move(play));
}

}  // namespace kestrel
