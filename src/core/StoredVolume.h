#pragma once

namespace kestrel {

class AudioSource;
class Slider;

// A stored volume ("music" or "sound") above 0 goes to its source and slider, each where
// present; a stored 0 counts as no value and leaves both as they are. The slider moves without a
// notice, so that showing a value never writes it back.
void ApplyStoredVolume(const char* key, AudioSource* source, Slider* slider);

}  // namespace kestrel
