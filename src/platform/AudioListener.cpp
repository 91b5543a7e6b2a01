/*
 * Passes the global volume to and from the current engine's audio output, so listeners hold no
 * volume of their own.
 */
#include "platform/AudioListener.h"

#include "platform/AudioOutput.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

void AudioListener::describe(TypeBuilder<AudioListener>& t) { t.Base<Behaviour>(); }

float AudioListener::volume() { return AudioOutput::Current().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioOutput::Current().SetListenerVolume(volume); }

}  // namespace kestrel
