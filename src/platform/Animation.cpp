/*
 * Plays named clips by keeping the current name, length and start time; whether a clip is still
 * playing is worked out from the clock when asked. Play also starts the timed calls tied to the
 * clip, and each checks the current name before it fires. Stopping therefore only has to clear
 * that name.
 */
#include "platform/Animation.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace kestrel {

const std::vector<StructField<AnimationClipData>>& AnimationClipData::Fields() {
  static const std::vector<StructField<AnimationClipData>> fields = {
      MakeStructField("name", &AnimationClipData::name), MakeStructField("length", &AnimationClipData::length)};
  return fields;
}

void Animation::describe(TypeBuilder<Animation>& t) {
  t.Base<Behaviour>();
  t.Field("clips", &Animation::clips);
  t.Field("clip", &Animation::clip);
  t.Field("playAutomatically", &Animation::playAutomatically);
  t.Field("wrapMode", &Animation::wrapMode);
  t.Field("events", &Animation::events);
  // The cast picks the overload that takes a name.
  t.Method("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play));
  t.Method("Stop", &Animation::Stop);
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
  if (!isActiveAndEnabled()) return false;
  const AnimationClipData* found = Find(name);
  if (!found) {
    Log::Error("The animation '" + name + "' of '" + gameObject().name + "' could not be played: no such clip");
    // The clip already playing, if there is one, is left untouched.
    return false;
  }
  current_ = found->name;
  length_ = found->length;
  looping_ = wrapMode == WrapMode::Loop;
  start_ = Time::Current().time;
  // Comes last because it reads looping_ and its calls compare against current_.
  StartClipEvents(*found);
  return true;
}

void Animation::Stop() { current_.clear(); }

bool Animation::IsPlaying(const std::string& name) const { return isPlaying() && current_ == name; }

bool Animation::isPlaying() const {
  if (current_.empty()) return false;
  // A clip of 0.8 s started at 10 plays until 10.8. The name stays set after that, so calls with a
  // longer delay still fire.
  return looping_ ? length_ > 0 : Time::Current().time - start_ < length_;
}

void Animation::OnEnable() {
  AnimationEvent::ScheduleOnEnable(*this, events, pending_);
  // Played after the onEnable events, so an event that also names this clip has its pending call
  // replaced.
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
  Stop();
  StopAllCoroutines();
}

const AnimationClipData* Animation::Find(const std::string& name) const {
  for (const AnimationClipData& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// A looping clip calls its events again each time round, unless the event sets its own repeat.
void Animation::StartClipEvents(const AnimationClipData& played) {
  // A looping 0.8 s clip repeats its events every 0.8 s, while an event with a repeat of 0.3 keeps
  // 0.3.
  const double loopRepeat = looping_ ? played.length : 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& e = events[i];
    if (e.clip.empty() || e.clip != played.name) continue;
    // The name is copied because the check runs in later frames.
    auto holds = [this, name = played.name] { return current_ == name; };
    AnimationEvent::Schedule(*this, events, i, pending_, holds, e.repeat > 0 ? e.repeat : loopRepeat);
  }
}

}  // namespace kestrel
