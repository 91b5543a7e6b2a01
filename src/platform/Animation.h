#pragma once
#include <string>
#include <vector>

#include "platform/AnimationEvent.h"
#include "platform/Behaviour.h"
#include "platform/FieldCodec.h"

namespace kestrel {

// A clip an Animation can play: {"name": "thumperfire_1", "length": 0.8}.
struct AnimationClipData {
  std::string name;
  float length = 0;

  static const std::vector<StructField<AnimationClipData>>& Fields();
};

// In scene data as the numbers 0, 1 and 2. Default plays once.
enum class WrapMode { Default = 0, Once = 1, Loop = 2 };

// A player of named clips, one at a time. A clip played once plays for its length in scaled
// time; a looping one until stopped. The wrap mode is taken when a clip starts. Disabling the
// component or deactivating its object stops it; enabling it plays `clip` when
// `playAutomatically` is set. Clip and onEnable events start timed calls (see AnimationEvent).
class Animation : public Behaviour {
 public:
  static void describe(TypeBuilder<Animation>& t);

  std::vector<AnimationClipData> clips;
  std::string clip;  // the default clip
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;

  // Plays the default clip.
  bool Play();
  // False, with a logged error, for a clip it does not have; false while disabled or inactive.
  bool Play(const std::string& name);
  void Stop();
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;
  // The clip last played, until stopped ("" when none).
  const std::string& currentClip() const { return current_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  const AnimationClipData* Find(const std::string& name) const;
  void StartClipEvents(const AnimationClipData& played);

  std::string current_;
  float length_ = 0;
  bool looping_ = false;
  double start_ = 0;
  std::vector<CoroutineHandle> pending_;
};

}  // namespace kestrel
