/*
 * Reads one stored volume and hands the same number to a source and a slider, either of which may
 * be null.
 */
#include "core/StoredVolume.h"

#include "platform/AudioSource.h"
#include "platform/PlayerPrefs.h"
#include "platform/Slider.h"

namespace kestrel {

void ApplyStoredVolume(const char* key, AudioSource* source, Slider* slider) {
  const float volume = PlayerPrefs::GetFloat(key);
  if (volume <= 0) return;
  if (source) source->SetVolume(volume);
  if (slider) slider->SetValueWithoutNotify(volume);
}

}  // namespace kestrel
