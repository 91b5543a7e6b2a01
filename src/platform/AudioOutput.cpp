/*
 * Stores each play in the history first, then shows the observer that stored entry, as the
 * argument has been moved from.
 */
#include "platform/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace kestrel {

AudioOutput& AudioOutput::Current() { return Engine::Current().Module<AudioOutput>(); }


void AudioOutput::Record(AudioPlay play) {
  plays_.Add(std::move(play));
  if (onPlay) onPlay(plays_.back());
}

}  // namespace kestrel
